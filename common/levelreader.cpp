#include "levelreader.h"

#include <charconv>

namespace levelfile {
namespace {

constexpr int kEof = std::char_traits<char>::eof();

bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool isLineEnd(int c) { return c == '\r' || c == '\n'; }
bool isDelimiter(int c) { return c == ',' || isLineEnd(c) || c == kEof; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

FieldReader::FieldReader(std::istream& in)
    : buffer_(in.rdbuf())
{
}

std::optional<std::string> FieldReader::readText() { return readField(); }

std::optional<std::int16_t> FieldReader::readNumber()
{
    const std::optional<std::string> field = readField();
    if (!field)
        return std::nullopt;
    std::string_view digits = trimBlanks(*field);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-')
            return std::nullopt;
    }
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> FieldReader::readField()
{
    if (!buffer_)
        return std::nullopt;
    int c = buffer_->sgetc();
    while (isBlank(c))
        c = buffer_->snextc();
    if (c == kEof)
        return std::nullopt;

    std::string value;
    if (c == '"') {
        // Commas and line ends between the quotes belong to the value.
        for (c = buffer_->snextc(); c != '"' && c != kEof; c = buffer_->snextc())
            value.push_back(static_cast<char>(c));
        if (c == '"')
            buffer_->sbumpc();
        skipToDelimiter();
    } else {
        for (; !isDelimiter(c); c = buffer_->snextc())
            value.push_back(static_cast<char>(c));
    }
    consumeDelimiter();
    return value;
}

void FieldReader::skipToDelimiter()
{
    for (int c = buffer_->sgetc(); !isDelimiter(c); c = buffer_->snextc()) { }
}

void FieldReader::consumeDelimiter()
{
    const int c = buffer_->sgetc();
    if (c == ',' || c == '\n') {
        buffer_->sbumpc();
    } else if (c == '\r') {
        if (buffer_->snextc() == '\n')
            buffer_->sbumpc();
    }
}

ByteStream::ViewBuffer::ViewBuffer(std::string_view bytes)
{
    // The buffer is only ever read; streambuf just wants non-const pointers.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
}

ByteStream::ByteStream(std::string_view bytes)
    : std::istream(nullptr)
    , buffer_(bytes)
{
    rdbuf(&buffer_);
}

} // namespace levelfile

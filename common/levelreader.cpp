/*
 * Splits a stream into fields and builds a level from them, the names first, then the two start
 * numbers. Text and number reads both go through readField, which leaves the buffer at the first
 * byte of the next field, so the order of calls decides what each field means. Files arrive
 * through FileBuffer, bytes in memory through ByteStream, and both meet the same parser.
 */
#include "common/levelreader.h"

#include <array>
#include <charconv>

#include "common/regularfile.h"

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

// The bytes of an opened file, a block at a time as the reader asks for them.
class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(RegularFile& file)
        : file_(file)
    {
    }

protected:
    int_type underflow() override
    {
        if (gptr() == egptr()) {
            const std::optional<std::size_t> got = file_.read(block_);
            // A read that fails ends the file where it stands.
            setg(block_.data(), block_.data(), block_.data() + (got ? *got : 0));
        }
        return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

private:
    RegularFile& file_;
    std::array<char, 8192> block_ {};
};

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
    // from_chars accepts a minus but no plus, so one plus is taken off here; without the second
    // test "+-5" would read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-')
            return std::nullopt;
    }
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be the number: "12x" stops before the x and "32768" is out of range,
    // so both give nullopt.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> FieldReader::readField()
{
    if (!buffer_ || overrun_)
        return std::nullopt;
    taken_ = 0;
    int c = buffer_->sgetc();
    while (isBlank(c))
        c = advance();
    // A line end here still makes a field, the empty string.
    if (c == kEof)
        return std::nullopt;

    std::string value;
    if (c == '"') {
        // Commas and line ends between the quotes belong to the value.
        for (c = advance(); c != '"' && c != kEof; c = advance())
            value.push_back(static_cast<char>(c));
        // Text between the closing quote and the delimiter is dropped.
        if (c == '"')
            skipToDelimiter(advance());
    } else {
        for (; !isDelimiter(c); c = advance())
            value.push_back(static_cast<char>(c));
    }
    // The EOF that stopped the loops may have come from the cap, and the value is then cut short.
    if (overrun_)
        return std::nullopt;
    consumeDelimiter();
    return value;
}

int FieldReader::advance()
{
    // Blanks, quotes and dropped text count too. With 1024 bytes before the comma the last step
    // still passes; one more sets overrun_.
    if (++taken_ > kMaxFieldBytes) {
        overrun_ = true;
        return kEof;
    }
    return buffer_->snextc();
}

void FieldReader::skipToDelimiter(int c)
{
    while (!isDelimiter(c))
        c = advance();
}

void FieldReader::consumeDelimiter()
{
    const int c = buffer_->sgetc();
    if (c == ',' || c == '\n') {
        buffer_->sbumpc();
    } else if (c == '\r') {
        // Taking the CR alone would leave the LF to be read as an empty field.
        if (buffer_->snextc() == '\n')
            buffer_->sbumpc();
    }
}

std::optional<LevelFields> readLevel(std::istream& in)
{
    FieldReader reader(in);
    LevelFields fields;
    for (std::optional<std::string>& name : fields.names)
        name = reader.readText();
    fields.playerStart = reader.readNumber();
    fields.enemyStart = reader.readNumber();
    // After an overrun the remaining reads fail at once, so one check at the end is enough. A file
    // that is merely short still gives a level, with nullopt in the fields it lacks.
    if (reader.overrun())
        return std::nullopt;
    return fields;
}

std::optional<LevelFields> readLevelFile(const std::filesystem::path& file)
{
    RegularFile opened(file);
    if (!opened.isOpen())
        return std::nullopt;
    FileBuffer bytes(opened);
    std::istream in(&bytes);
    return readLevel(in);
}

ByteStream::ViewBuffer::ViewBuffer(std::string_view bytes)
{
    // The buffer is only ever read; streambuf just wants non-const pointers.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
}

ByteStream::ViewBuffer::pos_type ByteStream::ViewBuffer::seekoff(
    off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which)
{
    if (offset != 0 || way != std::ios_base::cur || !(which & std::ios_base::in))
        return pos_type(off_type(-1));
    return pos_type(gptr() - eback());
}

ByteStream::ByteStream(std::string_view bytes)
    : std::istream(nullptr)
    , buffer_(bytes)
{
    // The base is built before buffer_, so it starts without a buffer; setting it here also clears
    // the bad state that left.
    rdbuf(&buffer_);
}

} // namespace levelfile

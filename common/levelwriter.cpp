#include "common/levelwriter.h"

#include "common/levelreader.h"

namespace levelfile {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Quotes cannot help a name that holds a double quote itself (a quoted field
// ends at the next one), so such a name is written as it stands.
bool needsQuotes(std::string_view name)
{
    if (name.empty() || name.find('"') != std::string_view::npos)
        return false;
    const char first = name.front();
    return first == ' ' || first == '\t' || name.find_first_of(",\r\n") != std::string_view::npos;
}

} // namespace

std::string numberLine(std::int16_t value)
{
    const int number = value;
    std::string line = number < 0 ? "-" : " ";
    line += std::to_string(number < 0 ? -number : number);
    line += ' ';
    line += kLineEnd;
    return line;
}

std::string nameLine(std::string_view name)
{
    std::string line;
    if (needsQuotes(name)) {
        line += '"';
        line += name;
        line += '"';
    } else {
        line += name;
    }
    line += kLineEnd;
    return line;
}

bool readsBackAsWritten(std::string_view name)
{
    // Asking the reader itself keeps the two in step whatever either learns later.
    const std::string line = nameLine(name);
    ByteStream stream(line);
    FieldReader reader(stream);
    return reader.readText() == name && !reader.readText();
}

std::string levelFileBytes(const TileNames& names, std::int16_t playerStart, std::int16_t enemyStart)
{
    std::string bytes;
    bytes.reserve(names.size() * 12 + 16);
    for (const std::string& name : names)
        bytes += nameLine(name);
    bytes += numberLine(playerStart);
    bytes += numberLine(enemyStart);
    return bytes;
}

} // namespace levelfile

/*
 * Reads the text form of a picture and turns it into pixels. parsePicture goes line by line
 * through the header, colours and pixels sections and checks each row against the colours known so
 * far. render then needs the map of all parsed pictures, because a see-through character takes its
 * pixel from the base picture, which may have a base of its own. The checks made while parsing are
 * what let the rendering index rows and look up colours directly.
 */
#include "art/gen/picturesource.h"

#include "art/gen/sourceerror.h"

#include <sstream>

namespace art {

namespace {

// The result is a view into the given text and is valid only as long as that text. The carriage
// return is trimmed too, so files with Windows line ends parse the same.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Takes exactly # and six hex digits in either case. Each digit shifts the value by four bits, so
// #2a2838 gives red 0x2a, green 0x28 and blue 0x38.
std::optional<Rgb> parseHex(std::string_view word)
{
    if (word.size() != 7 || word[0] != '#')
        return std::nullopt;
    unsigned value = 0;
    for (char c : word.substr(1)) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return Rgb { static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>((value >> 8) & 0xff),
        static_cast<std::uint8_t>(value & 0xff) };
}

// The part of the file that the current line belongs to; the words colours and pixels on lines of
// their own switch it.
enum class Section { Header, Colours, Pixels };

} // namespace

PictureSource parsePicture(std::string_view text, const std::filesystem::path& file)
{
    PictureSource source;
    source.file = file;
    source.name = file.stem().string();
    Section section = Section::Header;
    std::istringstream lines { std::string(text) };
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        // This holds in every section, so # can neither be given a colour nor begin a pixel row.
        if (line.empty() || line.front() == '#')
            continue;
        if (line == "colours") {
            section = Section::Colours;
            continue;
        }
        if (line == "pixels") {
            section = Section::Pixels;
            continue;
        }
        std::istringstream words { std::string(line) };
        std::string first;
        std::string second;
        words >> first >> second;
        switch (section) {
        case Section::Header:
            if (first == "base" && !second.empty())
                source.base = second;
            else if (first == "write" && !second.empty())
                source.outputs.push_back(second);
            else
                throw SourceError(file, lineNumber, "expected \"base NAME\", \"write PATH\" or \"colours\"");
            break;
        case Section::Colours: {
            // An absent second word is an empty string, which parseHex refuses. Words after the
            // colour are not looked at.
            const auto colour = parseHex(second);
            if (first.size() != 1 || first[0] == kSeeThrough || !colour)
                throw SourceError(file, lineNumber, "expected a colour line such as \"a #2a2838 stone\"");
            if (!source.colours.emplace(first[0], *colour).second)
                throw SourceError(file, lineNumber, "the character '" + first + "' has a colour already");
            break;
        }
        case Section::Pixels:
            // Rows are checked as they are read, so a colour has to be defined above the first row
            // that uses it.
            for (char c : line)
                if (c != kSeeThrough && !source.colours.contains(c))
                    throw SourceError(file, lineNumber, std::string("the character '") + c + "' has no colour");
            // Equal widths let renderAt take the width from the first row alone.
            if (!source.rows.empty() && line.size() != source.rows.front().size())
                throw SourceError(file, lineNumber, "this row is not as wide as the first");
            source.rows.emplace_back(line);
            source.rowLines.push_back(lineNumber);
            break;
        }
    }
    if (source.rows.empty())
        throw SourceError(file, 0, "no pixel rows");
    return source;
}

namespace {

// Renders the base first, by recursion, then lays this picture's own pixels over it. depth counts
// the steps from the picture first asked for.
Image renderAt(const PictureSource& source, const std::map<std::string, PictureSource>& all, std::size_t depth)
{
    // A chain without a circle visits each picture at most once, so its depth stays below the
    // number of pictures. With two pictures naming each other, the depth reaches 3 and the
    // recursion ends here.
    if (depth > all.size())
        throw SourceError(source.file, 0, "the base pictures refer to one another in a circle");
    Image image;
    image.width = static_cast<int>(source.rows.front().size());
    image.height = static_cast<int>(source.rows.size());
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
    std::optional<Image> under;
    if (!source.base.empty()) {
        const auto base = all.find(source.base);
        // A picture naming itself is reported here rather than as a circle.
        if (base == all.end() || base->second.name == source.name)
            throw SourceError(source.file, 0, "there is no other picture named \"" + source.base + "\"");
        under = renderAt(base->second, all, depth + 1);
        if (under->width != image.width || under->height != image.height)
            throw SourceError(source.file, 0, "the base picture \"" + source.base + "\" has another size");
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const char c = source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            auto& pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            // A see-through character with no base leaves the pixel empty, which means
            // transparent; over a base it copies that pixel, which may be empty too.
            if (c != kSeeThrough)
                pixel = source.colours.at(c);
            else if (under)
                pixel = under->at(x, y);
        }
    }
    return image;
}

} // namespace

Image render(const PictureSource& source, const std::map<std::string, PictureSource>& all)
{
    return renderAt(source, all, 0);
}

} // namespace art

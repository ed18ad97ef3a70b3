#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    auto operator<=>(const Rgb&) const = default;
};

// One picture as its text file describes it:
//
//   # comment
//   base boden              '.' shows this other picture (else '.' is transparent)
//   write data/punkt.bmp    one or more files to write, relative to the project root
//   colours
//   a #2a2838 stone         one character, its colour, free words saying what it is
//   pixels
//   aaaa....                one row of characters per pixel row
struct PictureSource {
    std::filesystem::path file;
    std::string name; // the file's stem; what "base" refers to
    std::string base;
    std::vector<std::string> outputs;
    std::map<char, Rgb> colours;
    std::vector<std::string> rows;
    std::vector<int> rowLines; // where each row stands in the file, for error messages
};

inline constexpr char kSeeThrough = '.';

PictureSource parsePicture(std::string_view text, const std::filesystem::path& file);

// Pixels top row first; an empty optional is transparent.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Rgb>> pixels;
    const std::optional<Rgb>& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Turns the rows into pixels, laying them over the base picture where one is named.
Image render(const PictureSource& source, const std::map<std::string, PictureSource>& all);

} // namespace art

// levelgen TEXT LEVEL: writes the level drawn in TEXT as the editor would save it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "checker/textlevel.h"

namespace {

// A drawing is ten rows of twelve and a few remarks; anything larger is no drawing.
constexpr std::size_t kDrawingBytes = 64 * 1024;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Aufruf: levelgen TEXTDATEI LEVELDATEI\n";
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(argv[1], error)) {
        std::cerr << argv[1] << ": keine gewöhnliche Datei\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text(kDrawingBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kDrawingBytes) {
        std::cerr << argv[1] << ": größer als " << kDrawingBytes / 1024 << " KB\n";
        return 1;
    }
    std::string problem;
    const auto bytes = checker::levelFromText(text, problem);
    if (!bytes) {
        std::cerr << argv[1] << ": " << problem << "\n";
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << *bytes;
    return 0;
}

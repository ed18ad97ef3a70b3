// artgen <project root>: writes the game's pictures and sound from the sources in <root>/art.
#include "art/gen/generator.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    // Wrong usage returns 2, while a failed run returns 1, so a calling script can tell them
    // apart.
    if (argc != 2) {
        std::cerr << "usage: artgen <project root>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        const auto files = art::buildAll(root / "art");
        const auto written = art::writeAll(files, root);
        for (const auto& file : written)
            std::cout << "written   " << file.generic_string() << '\n';
        // Each file is either listed in written or was left as it was, so the difference is the
        // number unchanged.
        std::cout << files.size() - written.size() << " of " << files.size() << " files unchanged\n";
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

// levelgen TEXT LEVEL: writes the level drawn in TEXT as the editor would save it.
#include <fstream>
#include <iostream>
#include <sstream>

#include "textlevel.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Aufruf: levelgen TEXTDATEI LEVELDATEI\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto bytes = checker::levelFromText(text.str(), error);
    if (!bytes) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << *bytes;
    return 0;
}

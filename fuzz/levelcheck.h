#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace robustness {

class RememberingPictures;

// Takes any bytes as a level and puts them, in memory, through everything
// that reads one: the shared reader; the game's level loading, the level
// played alone on the virtual clock for a key and the first rounds of ticks;
// the rules playing alone for half a minute on the checker's schedule; the
// editor's loading; the checker's reading. After every handler it checks
// what must hold whatever the bytes say: the game's first load is the rules'
// load of the fields, figures and markers stand on their cell (or where they
// were when the cell is off the board), captions are decimal numbers, the
// clock reads its seconds, the timers are on only as the game can switch
// them, and the checker reads the names and starts the game reads.
class LevelCheck {
public:
    // The programs' folder is `workFolder`, which is used for nothing else
    // and holds no data folder: every tile is a picture that cannot be
    // loaded, so nothing is read from the disk, and a name costs two quick
    // look-ups that find nothing.
    explicit LevelCheck(std::filesystem::path workFolder);
    ~LevelCheck();

    // Every broken rule, in words; empty when all held.
    std::vector<std::string> run(std::string_view levelBytes);

private:
    std::filesystem::path programFolder_;
    std::filesystem::path data_;
    // The pictures built into the programs, decoded once per process.
    std::unique_ptr<RememberingPictures> pictures_;
};

} // namespace robustness

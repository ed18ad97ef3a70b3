#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace robustness {

class RememberingPictures;

// Takes any bytes as a level file and puts them through everything that reads
// one: the shared reader, the game's level loading followed by a few hundred
// ticks of play with fixed keys and random draws, and the editor's load and
// save. After every handler it checks what must hold whatever the file says:
// figures and markers on their cell (or where they were when the cell is off
// the board), captions that are decimal numbers, a clock that reads its
// seconds, only the timer combinations the game can reach, and a save that
// reads back as what the editor holds.
class LevelCheck {
public:
    // Lays out a program folder with a data folder of fixture pictures in
    // `workFolder`, which must exist and is used for nothing else.
    explicit LevelCheck(std::filesystem::path workFolder);
    ~LevelCheck();

    // Every broken rule, in words; empty when all held.
    std::vector<std::string> run(std::string_view levelBytes);

private:
    void writeLevel(std::string_view name, std::string_view bytes) const;

    std::filesystem::path programFolder_;
    std::filesystem::path data_;
    // The fixture pictures never change, so each is judged once per process.
    std::unique_ptr<RememberingPictures> pictures_;
};

} // namespace robustness

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/board.h"
#include "common/datafolder.h"
#include "common/levelreader.h"
#include "editor/controls.h"
#include "editor/seams.h"

namespace editor {

inline constexpr std::int16_t kOn = -1;
inline constexpr std::int16_t kOff = 0;

// The editor window's state and rules. It knows no widget: the window shows
// these fields and forwards its events to the handlers, and a test can do the
// same without a display.
class Form1 {
public:
    Form1(const Platform& platform, datafolder::Places places);

    // Start-up; false when the editor cannot run (the user has been told why).
    bool Form_Load();
    void Levelneu_Click();
    void File1_Click(const std::string& name);
    void Gitter_Click();

    void possetzen_Click();
    void Gegnerpos_Click();
    void bild1_Click(std::int16_t Index);

    void Levelladen_Click();
    void File2_Click(const std::string& name);
    void Command1_Click();
    void Levelload();
    // What Levelload does with the fields it read: a field that could not be
    // read leaves its cell or start as it was.
    void showLevel(const levelfile::LevelFields& level);
    void Levelspeichern_Click();

    // Checks the board as it stands, unsaved, as knabbelcheck would check its saved file.
    void Levelpruefen_Click();
    // Plays the board as it stands, unsaved, in the game; or says why it cannot be played.
    void Probespielen_Click();

    // Window state.
    std::array<std::string, board::kCells> Feldbild;
    std::string AuswahlBild;
    std::int16_t SetzeSpieler = kOff;
    std::int16_t SetzeGegner = kOff;
    std::int16_t SpielerPos = 0;
    std::int16_t GegnerPos = 0;
    datafolder::DataFolder DatenPfad;

    // Controls.
    std::string Levelname;
    std::vector<std::string> File1;
    std::vector<std::string> File2;
    bool Gitter = false;
    Frame Frame1;
    std::array<Image, board::kCells> bild1;
    Image Image1;
    Image pos;
    Image Geg;

    // What the last check found, shown on the board until the next click on
    // a cell, Neu or a load changes it; nothing of it is ever saved.
    CheckMarks checkMarks;

private:
    // The file a save of the name in Levelname writes; the one place it is built.
    std::filesystem::path saveTarget() const;
    // The sentence that names the first tile a level file cannot hold; nullopt when it holds them all.
    std::optional<std::string> unwritableTile() const;
    // What the editor sees amiss before the board is played, one sentence
    // each: a tile no level file can hold, a start not placed.
    std::vector<std::string> editorFaults() const;
    // What keeps the board from being played, one sentence each; empty when nothing does.
    std::vector<std::string> probeObstacles() const;
    // Whether the marker stands on the cell its start names, as a placement or a load puts it.
    bool standsOn(const Image& marker, std::int16_t start) const;
    PicturePtr loadTile(std::string_view name) const;
    void cannotLoad(std::string_view name) const;

    Platform platform_;
    datafolder::Places places_;
};

} // namespace editor

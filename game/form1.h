#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/board.h"
#include "common/datafolder.h"
#include "common/rules/maze.h"
#include "game/controls.h"
#include "game/directions.h"
#include "game/seams.h"
#include "game/singlelevel.h"

namespace game {

inline constexpr std::string_view kTitle = "Knabbel";

// The game window's state and rules. It knows no widget: the window shows
// these fields and forwards its events to the handlers, and a test can do the
// same without a display.
class Form1 {
public:
    // Plays the chain of levels from Level1.lvl on, or the single level when one is given.
    Form1(const Platform& platform, datafolder::Places places, std::optional<SingleLevel> single = std::nullopt);

    // Events of the window.
    void Form_Load();
    void Spielneu_Click();
    void Beenden_Click();
    void Info_Click();
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void TimerMove_Timer();
    void GEGNAHH_Timer();
    void TimerBRUUTZI_Timer();
    void TimerZeit_Timer();

    // The game's own procedures.
    // False when no level could be loaded: then every timer is off.
    bool LevelLoad();
    // False when the figures met and their level could not be loaded again:
    // play has stopped, and the tick that asked must not go on.
    bool testposgleich();
    void CheckSpielEnde();
    void SpielerLinks() { playerStep(kDirections[rules::kLeft]); }
    void SpielerRechts() { playerStep(kDirections[rules::kRight]); }
    void SpielerHoch() { playerStep(kDirections[rules::kUp]); }
    void SpielerRunter() { playerStep(kDirections[rules::kDown]); }
    void linksg() { enemyStep(rules::kLeft); }
    void rechtsg() { enemyStep(rules::kRight); }
    void hochg() { enemyStep(rules::kUp); }
    void runterg() { enemyStep(rules::kDown); }
    void Sound(std::string_view Datei);
    // The file a sound's name stands for, looked up in the data folder once:
    // a missing sound would otherwise be looked for anew at every dot. Where
    // there is none, the name in the shipped folder, which the player then
    // names as missing.
    const std::filesystem::path& soundFile(std::string_view name);

    // Window state. Feld is written by LevelLoad and by an eaten dot only;
    // the figures move on the maze LevelLoad computed from it.
    rules::Kinds Feld;
    std::int16_t SpielerPos = 0;
    std::int16_t GegnerPos = 0;
    std::int16_t Sekunden = 0;
    std::string LevelDatei;
    datafolder::DataFolder DatenPfad;
    std::string Richtung;
    std::int16_t ZufallsSchritte = 0;

    // Controls.
    std::array<Image, board::kCells> bild1;
    Image Typ;
    Image Image1;
    std::string Zeit = "0 : 00";
    std::string LevelCount = "0";
    std::string PunkteLEFT = "0";
    Timer GEGNAHH { 300 };
    Timer TimerBRUUTZI { 300 };
    Timer TimerMove { 300 };
    Timer TimerZeit { 1000 };

private:
    void playerStep(const Direction& direction);
    void eatDot(int target);
    void enemyStep(rules::Way way);
    // Moves the figure and its cell index onto the cell, by as many twips as
    // lie between the two cells' controls.
    void moveFigure(Image& figure, std::int16_t& position, int cell);
    void stopAllTimers();
    // The fields of the level LevelDatei names; nullopt when there is none to read.
    std::optional<levelfile::LevelFields> levelToLoad() const;
    // Shows the picture in the control, or keeps the old one and reports the
    // name; play goes on either way.
    void showOrKeep(Image& control, const PicturePtr& picture, std::string_view name);
    // Reports a picture once per level load: a key pressed thirty times or a
    // tile named in thirty cells is still one picture missing.
    void cannotLoad(std::string_view name);
    // A picture asked for during play (a turn, an eaten dot): the files the
    // level load decoded are not decoded again while they stay unchanged.
    PicturePtr pictureNow(std::string_view name);

    Platform platform_;
    // Before the first level no cell has a kind: the player cannot move.
    rules::Maze maze_ = rules::Maze::ofNoKinds();
    std::set<std::string, std::less<>> reportedSinceLoad_;
    std::optional<LoadPictures> levelPictures_;
    datafolder::Places places_;
    std::optional<SingleLevel> single_;
    std::map<std::string, std::filesystem::path, std::less<>> soundFiles_;
};

// The caption of a counter label as a number; nullopt for text that is none.
std::optional<int> captionNumber(std::string_view caption);
// The clock's text for a count of seconds: "0 : 05", "60 : 00".
std::string clockText(int seconds);
// The level number a level file's name carries: "Level1.lvl" gives "1",
// "level12.lvl" gives "12"; nullopt for a name too short to carry one.
std::optional<std::string> levelNumberOf(std::string_view levelFile);

} // namespace game

/*
 * Turns arrow keys and timer ticks into the player's steps. A key press only stores the direction
 * in Richtung and turns the picture; the next TimerMove tick walks that way, through the maze
 * rules, and either eats a dot or just moves the figure. Eating the last dot leads on to
 * CheckSpielEnde.
 */
#include "common/datafolder.h"
#include "common/rules/moves.h"
#include "game/form1.h"

namespace game {

void Form1::Form_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/)
{
    for (const Direction& direction : kDirections) {
        if (KeyCode != direction.keyCode)
            continue;
        Richtung = direction.word;
        showOrKeep(Typ, pictureNow(direction.picture), direction.picture);
        return;
    }
}

void Form1::TimerMove_Timer()
{
    if (!testposgleich())
        return;
    for (const Direction& direction : kDirections)
        if (Richtung == direction.word)
            playerStep(direction);
}

void Form1::playerStep(const Direction& direction)
{
    // Only a damaged level file puts the player off the board; then it stays.
    if (!board::onBoard(SpielerPos))
        return;
    const int target = rules::playerStep(maze_, SpielerPos, direction.way);
    if (target == rules::kNowhere)
        return;
    if (Feld[target] == rules::kDot)
        eatDot(target);
    else
        moveFigure(Typ, SpielerPos, target);
}

void Form1::eatDot(int target)
{
    Feld[target] = rules::kFloor;
    showOrKeep(bild1[target], pictureNow(rules::kFloorTile), rules::kFloorTile);
    moveFigure(Typ, SpielerPos, target);
    // The caption itself is the counter: "1" becomes "0", which CheckSpielEnde reads back as a won
    // level.
    PunkteLEFT = std::to_string(captionNumber(PunkteLEFT).value_or(0) - 1);
    Sound("punkte.wav");
    // Must stay last: it may load the next level, which replaces Feld and the positions, so target
    // would no longer fit the board.
    CheckSpielEnde();
}

void Form1::moveFigure(Image& figure, std::int16_t& position, int cell)
{
    // Only the distance between the two cells is added, so position must still hold the old cell
    // here and is overwritten last.
    figure.Left += bild1[cell].Left - bild1[position].Left;
    figure.Top += bild1[cell].Top - bild1[position].Top;
    position = static_cast<std::int16_t>(cell);
}

PicturePtr Form1::pictureNow(std::string_view name)
{
    if (!levelPictures_)
        levelPictures_.emplace(platform_.pictures, DatenPfad);
    return levelPictures_->loadAgain(name);
}

void Form1::Sound(std::string_view Datei) { platform_.sound.play(soundFile(Datei)); }

const std::filesystem::path& Form1::soundFile(std::string_view name)
{
    auto known = soundFiles_.find(name);
    if (known == soundFiles_.end())
        known = soundFiles_
                    .emplace(name, datafolder::find(DatenPfad, name).value_or(DatenPfad.shipped() / std::string(name)))
                    .first;
    // The reference outlives later insertions, since a map never moves its entries.
    return known->second;
}

} // namespace game

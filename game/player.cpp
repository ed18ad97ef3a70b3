#include "common/datafolder.h"
#include "game/form1.h"

namespace game {
namespace {

double& coordinate(Image& figure, Axis axis) { return axis == Axis::Left ? figure.Left : figure.Top; }

} // namespace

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
    double& position = coordinate(Typ, direction.axis);
    if (position == direction.edge)
        return;
    const int target = SpielerPos + direction.indexOffset;
    if (!board::onBoard(target) || Feld[target] == "H")
        return;
    if (Feld[target] == "P") {
        eatDot(direction, target);
        return;
    }
    if (Feld[target] == "W") {
        position += direction.delta;
        SpielerPos = static_cast<std::int16_t>(target);
    }
}

void Form1::eatDot(const Direction& direction, int target)
{
    Feld[target] = "W";
    showOrKeep(bild1[target], pictureNow("boden.bmp"), "boden.bmp");
    coordinate(Typ, direction.axis) += direction.delta;
    SpielerPos = static_cast<std::int16_t>(target);
    PunkteLEFT = std::to_string(captionNumber(PunkteLEFT).value_or(0) - 1);
    Sound("punkte.wav");
    CheckSpielEnde();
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
    return known->second;
}

} // namespace game

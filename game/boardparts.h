#pragma once

#include <QString>

#include <optional>

#include "game/controls.h"

namespace game {

class Form1;

// What a screen reader is told of the game's board, in words.

// "Zeit: 0 : 05", "Level: 1", "verbleibende Punkte: 56".
QString clockPartName(const Form1& form);
QString levelPartName(const Form1& form);
QString dotsPartName(const Form1& form);
// "Feld 14: Wand", "Feld 17: Boden, Spieler".
QString cellPartName(const Form1& form, int index);
// "Spieler: Feld 17", "Monster: Feld 30".
QString playerPartName(const Form1& form);
QString enemyPartName(const Form1& form);

// The cell a figure stands on; nullopt while it is hidden or off the board.
std::optional<int> cellUnder(const Image& figure);

} // namespace game

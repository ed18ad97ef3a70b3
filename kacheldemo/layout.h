#pragma once

#include <array>
#include <string_view>

#include "common/board.h"

// Where everything stands in the demo window, in twips relative to the client
// area. The cells have the size and pitch of the game's board cells.
namespace kacheldemo::layout {

inline constexpr int kClientWidth = 3390;
inline constexpr int kClientHeight = 2295;

inline constexpr int kColumns = 4;
inline constexpr int kCells = kColumns * kColumns;
inline constexpr int kOriginLeft = 120;
inline constexpr int kOriginTop = 240;

constexpr int cellLeft(int index) { return kOriginLeft + board::kStep * (index % kColumns); }
constexpr int cellTop(int index) { return kOriginTop + board::kStep * (index / kColumns); }

// The sprite lies exactly over the top-right cell.
inline constexpr int kSpriteCell = kColumns - 1;
inline constexpr int kSpriteLeft = cellLeft(kSpriteCell);
inline constexpr int kSpriteTop = cellTop(kSpriteCell);

struct Button {
    std::string_view name;
    std::string_view caption;
    // What a screen reader says of it: its caption is letters and arrows.
    std::string_view spoken;
    int left, top, width, height;
};

// The direction pad; no button has a handler.
inline constexpr std::array<Button, 4> kButtons { {
    { "Command1", "H", "Hoch", 2640, 480, 255, 495 },
    { "Command2", "<--", "Links", 2280, 960, 495, 255 },
    { "Command3", "-->", "Rechts", 2760, 960, 495, 255 },
    { "Command4", "R", "Runter", 2640, 1200, 255, 495 },
} };

} // namespace kacheldemo::layout

#pragma once

#include <cstdint>
#include <optional>

// The 12 x 10 board shared by the game and the editor. Everything on screen
// is placed in twips, relative to the client area; 15 twips make a pixel at
// 96 dpi, so one cell step of 480 twips is 32 pixels.
namespace board {

inline constexpr int kColumns = 12;
inline constexpr int kRows = 10;
inline constexpr int kCells = kColumns * kRows;

inline constexpr int kOriginLeft = 120;
inline constexpr int kOriginTop = 360;
inline constexpr int kStep = 480;
// Cell images are a little larger than the step so neighbours meet without a gap.
inline constexpr int kCellSize = 495;
inline constexpr int kSpriteSize = 480;

inline constexpr int kLeftEdge = kOriginLeft;
inline constexpr int kRightEdge = kOriginLeft + (kColumns - 1) * kStep;
inline constexpr int kTopEdge = kOriginTop;
inline constexpr int kBottomEdge = kOriginTop + (kRows - 1) * kStep;

inline constexpr int kTwipsPerPixel = 15;

constexpr bool onBoard(int index) { return index >= 0 && index < kCells; }
constexpr int cellLeft(int index) { return kOriginLeft + kStep * (index % kColumns); }
constexpr int cellTop(int index) { return kOriginTop + kStep * (index / kColumns); }

// The cell a figure or a marker at this place stands on; nullopt off the board,
// as the editor's markers are before they are placed.
constexpr std::optional<int> cellAt(int left, int top)
{
    if (left < kLeftEdge || left > kRightEdge || top < kTopEdge || top > kBottomEdge)
        return std::nullopt;
    return (top - kOriginTop) / kStep * kColumns + (left - kOriginLeft) / kStep;
}

// Puts a figure or a marker on a cell: its place is copied from the cell's
// own control, as the windows do. An index off the board names no cell, so
// the control stays where it is.
template<typename Control, typename Cells> void placeOnCell(Control& control, const Cells& cells, int index)
{
    if (!onBoard(index))
        return;
    control.Left = cells[index].Left;
    control.Top = cells[index].Top;
}

// Twips to whole screen pixels at 96 dpi, to the nearest.
constexpr int toPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

} // namespace board

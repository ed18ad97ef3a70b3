#pragma once

#include <QRect>

#include "common/board.h"

// Where the editor's controls stand, in twips of the client area (controls in
// the load frame relative to the frame), and their size in screen pixels.
namespace editor::layout {

struct Box {
    int left, top, width, height;
};

inline constexpr int kClientWidth = 7935;
inline constexpr int kClientHeight = 5205;

inline constexpr Box kLabel2 { 120, 120, 1095, 255 };
inline constexpr Box kLevelname { 1080, 80, 1095, 285 };
inline constexpr Box kFile1 { 6000, 360, 1815, 3990 };
inline constexpr Box kLabel1 { 6000, 4440, 1815, 375 };
inline constexpr Box kImage1 { 7320, 4680, 495, 495 };
inline constexpr Box kFrame1 { 360, 600, 2535, 2175 };
inline constexpr Box kFile2 { 120, 240, 2295, 1260 };
inline constexpr Box kCommand1 { 720, 1560, 975, 495 };

// The separator under the menu bar, the board frame and the preview frame.
inline constexpr int kSeparatorRight = 7920;
inline constexpr int kSeparatorLowerTop = 15;
inline constexpr int kBoardRight = 5880;
inline constexpr int kBoardBottom = 5160;
inline constexpr int kPreviewRight = 7800;
inline constexpr int kPreviewBottom = 5160;

constexpr int px(int twips) { return board::toPixels(twips); }
constexpr QRect rect(const Box& box) { return { px(box.left), px(box.top), px(box.width), px(box.height) }; }

} // namespace editor::layout

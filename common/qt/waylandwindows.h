#pragma once

class QApplication;

// What the windows of a program need on a Wayland compositor, which may give
// any window any state and may leave its frame to the program.
namespace wayland {

enum class Frames {
    // The compositor draws the windows' frames from their hints.
    Compositor,
    // The program draws them: each window without minimize and maximize
    // buttons (the fixed windows, the boxes) gets a WindowFrame when it is
    // first shown; any other keeps Qt's own frame.
    Own,
};

// Who draws the frames on the compositor this program is connected to: the
// compositor where it offers server-side decorations (xdg-decoration), the
// program where it does not or where that cannot be told.
Frames framesOfCompositor();

// For the application's whole life: a window of fixed size keeps its size and
// its normal state whatever state the compositor gives it, and with
// Frames::Own the windows get their frames as said above.
void adaptWindows(QApplication& app, Frames frames);

} // namespace wayland

#pragma once

class QApplication;
class QObject;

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

// From now on a window that cannot grow to any size (the fixed windows, the
// boxes) keeps its size and its normal state whatever state the compositor
// gives it, and with Frames::Own the windows get their frames as said above.
// For as long as the object returned lives, a child of the application.
QObject* adaptWindows(QApplication& app, Frames frames);

} // namespace wayland

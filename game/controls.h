#pragma once

#include "common/picture.h"

namespace game {

// A picture control of the window: where it stands (in twips) and what it shows.
struct Image {
    double Left = 0;
    double Top = 0;
    bool Visible = true;
    PicturePtr Picture;
};

// A repeating timer of the window. The rules only switch it; the window runs
// the real clock. `starts` counts each switch from off to on, so the window
// can begin a fresh interval just as a real timer would, even when a handler
// switched it off and on again.
class Timer {
public:
    explicit Timer(int interval)
        : interval_(interval)
    {
    }
    int Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    unsigned starts() const { return starts_; }
    void setEnabled(bool on)
    {
        if (on && !enabled_)
            ++starts_;
        enabled_ = on;
    }

private:
    int interval_;
    bool enabled_ = false;
    unsigned starts_ = 0;
};

} // namespace game

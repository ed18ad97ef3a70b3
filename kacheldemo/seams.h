#pragma once

#include "dialogs.h"
#include "picture.h"

// What the demo needs from outside: boxes and pictures, as the other two
// programs have them, and a random draw of its own. The window side
// implements them with Qt; a test answers them with fakes.
namespace kacheldemo {

// Uniform values from 0 up to but excluding 1; each value drawn on its own.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    RandomSource& random;
};

} // namespace kacheldemo

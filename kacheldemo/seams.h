#pragma once

#include "common/dialogs.h"
#include "common/picture.h"
#include "common/randomsource.h"

// What the demo needs from outside: boxes, pictures and a random draw, the
// same seams the other two programs have. The window side implements them
// with Qt; a test answers them with fakes.
namespace kacheldemo {

struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    RandomSource& random;
};

} // namespace kacheldemo

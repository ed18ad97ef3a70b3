#pragma once

#include <iostream>

#include "game/seams.h"

namespace game {

// The game's window has no place to name a missing picture without stopping
// play, so it is named on standard error.
class StandardErrorReport : public PictureReport {
public:
    void cannotLoad(std::string_view name) override
    {
        std::cerr << "Knabbel: Bild " << name << " kann nicht geladen werden.\n";
    }
};

} // namespace game

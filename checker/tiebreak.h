#pragma once

#include <array>
#include <cstdint>

#include "checker/seededrandom.h"
#include "common/board.h"

namespace checker {

// Settles every choice between equally good cells (equidistant dots, several
// shortest ways, escapes that last alike): each game draws a ranking of the
// board's cells, and of equal choices the cell ranked first wins. A fixed
// order such as left before right would make a board and its mirror image
// play differently; a ranking drawn at random favours no side, so they play
// alike, and one game still keeps to one choice from tick to tick.
class TieBreak {
public:
    using Ranks = std::array<std::uint8_t, board::kCells>;

    // Every ranking equally likely.
    explicit TieBreak(SeededRandom& random);
    explicit TieBreak(const Ranks& ranks)
        : rank_(ranks)
    {
    }

    // Cells in index order, for questions where no choice is made (what can
    // be reached at all).
    static const TieBreak& byIndex();

    int rank(int cell) const { return rank_[cell]; }
    bool prefers(int cell, int other) const { return rank_[cell] < rank_[other]; }
    const Ranks& ranks() const { return rank_; }

private:
    Ranks rank_;
};

} // namespace checker

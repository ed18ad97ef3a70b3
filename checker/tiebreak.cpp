/*
 * Fills the rankings, one shuffled by the game's generator and one fixed in index order.
 */
#include "checker/tiebreak.h"

#include <numeric>
#include <utility>

namespace checker {

TieBreak::TieBreak(SeededRandom& random)
{
    std::iota(rank_.begin(), rank_.end(), std::uint8_t { 0 });
    // The bound i + 1 lets an entry stay in place; without that, some rankings could never come
    // up.
    for (std::size_t i = rank_.size() - 1; i > 0; --i)
        std::swap(rank_[i], rank_[random.below(i + 1)]);
}

const TieBreak& TieBreak::byIndex()
{
    static const TieBreak ties = [] {
        Ranks ranks;
        std::iota(ranks.begin(), ranks.end(), std::uint8_t { 0 });
        return TieBreak(ranks);
    }();
    return ties;
}

} // namespace checker

#pragma once

#include <array>
#include <vector>

#include "maze.h"

namespace checker {

// The player's shortest ways from one cell to every cell it can reach.
class ShortestWays {
public:
    ShortestWays(const Maze& maze, int from);

    // The reachable cells, nearest first (the start itself first).
    const std::vector<int>& order() const { return order_; }
    bool reaches(int cell) const { return distance_[cell] >= 0; }
    int distance(int cell) const { return distance_[cell]; }
    // The way to take at the start towards the cell; kNowhere for the start.
    int firstWay(int cell) const { return firstWay_[cell]; }
    // The ways to take, one a tick, from the start to the cell.
    std::vector<Way> path(int cell) const;

private:
    std::array<int, board::kCells> distance_;
    std::array<int, board::kCells> firstWay_;
    std::array<int, board::kCells> lastWay_;
    std::array<int, board::kCells> previous_;
    std::vector<int> order_;
};

} // namespace checker

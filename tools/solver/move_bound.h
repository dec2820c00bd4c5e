#pragma once
// A lower bound on the moves a position still needs, for pruning the search:
// a position whose depth plus bound passes the budget cannot lie on a win, so
// the shortest length and the wins are found exactly as without it.
#include <array>
#include <cstdint>
#include <vector>

#include "CODE/rules/level_state.h"

namespace burrow::solver {

class MoveBound {
public:
    explicit MoveBound(const rules::LevelState& start);
    int operator()(const rules::LevelState& s) const;

private:
    using Table = std::array<std::uint8_t, rules::board_length * rules::board_hight * 4>;
    // leaps_[k][cell * 4 + facing]: fewest leaps to the hole from the cell, facing that way
    // (right, left, down, up), when a leap crosses at most k occupied cells.
    std::vector<Table> leaps_;
    int fixed_occupiers_ = 0;  // obstacles, squirrels and crab cells: always on the board
};

}  // namespace burrow::solver

#pragma once
// Swim rings: a rabbit standing on a ring on water may paddle it one cell into open
// water, in any of its three scan directions; rabbit and ring ride there together.
#include <optional>

#include "CODE/rules/level_state.h"

namespace burrow::rules {

// Water with neither a ring nor a rabbit on it: a gap for every scan, and the only cell a
// paddle can enter.
bool open_water(const Board& board, Cell c);

// The paddle target toward `d` of a rabbit on water at `from`: its neighbour, when that is
// open water on the board.
std::optional<Cell> paddle_target(const LevelState& s, Cell from, Direction d);

// A move is a paddle when it goes one cell from water onto water without a ring.
bool is_paddle(const LevelState& s, Cell from, Cell to, int jump_length);

}  // namespace burrow::rules

#pragma once
// Checks a level's layout for what the rules take for granted: a turn budget
// from 1 to MAX_TURN_BUDGET, every cell on the board, rabbits, squirrels and
// the hole on ground, one piece of a kind per cell, logs straight and apart,
// and every lily pad on a closed circuit of the board that never meets
// another pad.
#include <optional>
#include <string>

#include "CODE/rules/level_data.h"

namespace burrow::rules {

struct LayoutProblem {
    std::string field;
    std::string message;
};

std::optional<LayoutProblem> check_layout(const LevelData& level);

// Drifts all pads together until their joint position repeats; a problem if
// one would leave the board or step onto another pad.
std::optional<LayoutProblem> check_pad_circuits(const LevelData& level);

}  // namespace burrow::rules

#pragma once
// Replays a list of clicks through the rules from the level's start: the
// check that a stored solution is a real win within the budget.
#include <string>
#include <vector>

#include "CODE/rules/level_data.h"
#include "CODE/rules/level_state.h"

namespace burrow::rules {

struct ReplayResult {
    bool won = false;
    int moves = 0;          // moves played before the win or the failure
    int turns_left = 0;     // after the last move played
    std::string problem;    // empty when every click was a legal move
    bool within_budget() const { return won && turns_left >= 0; }
};

ReplayResult replay_clicks(const LevelData& level, const std::vector<Click>& clicks, int bonus_turns = 0);

}  // namespace burrow::rules

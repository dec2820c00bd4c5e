#pragma once
// Breadth-first search for the shortest wins of a level on "hard".
#include <cstdint>
#include <vector>

#include "CODE/rules/level_data.h"

namespace burrow::solver {

struct SearchLimits {
    std::size_t max_states = 30'000'000;
    int max_depth = -1;  // -1: the level's budget
};

struct SearchResult {
    bool won = false;
    bool gave_up = false;            // hit max_states before an answer
    int shortest = -1;               // moves of the shortest win
    std::uint64_t shortest_wins = 0; // distinct click sequences of that length (saturates)
    std::size_t states = 0;          // distinct positions reached
    std::vector<rules::Click> solution;
};

SearchResult solve(const rules::LevelData& level, const SearchLimits& limits = {});

}  // namespace burrow::solver

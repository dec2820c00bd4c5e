#pragma once
// Breadth-first search for the shortest wins of a level on "hard".
#include <cstdint>
#include <vector>

#include "CODE/rules/level_data.h"

namespace burrow::solver {

struct SearchLimits {
    std::size_t max_states = 60'000'000;  // positions over every deepening round together
    int max_depth = -1;       // -1: the level's budget
    unsigned threads = 0;     // 0: every core
    bool analyse = true;      // also count move sets and find a stored solution
    // Search each depth from the start's bound up to max_depth, the first with a win
    // being the shortest: cheapest when that lies far below max_depth. A caller that
    // knows the shortest win is max_depth or longer searches once, to max_depth.
    bool deepen = true;
};

struct SearchResult {
    bool won = false;
    bool gave_up = false;             // hit max_states (or too many pieces to pack) before an answer
    int shortest = -1;                // moves of the shortest win
    int depth_searched = 0;           // layers searched in full (all of them when no win)
    std::uint64_t shortest_wins = 0;  // distinct click sequences of that length (saturates)
    // Shortest wins that differ only in the order of the same clicks count once.
    std::uint64_t move_sets = 0;
    bool move_sets_capped = false;    // too many to tell apart: move_sets is a lower bound
    // Distinct positions reached; rabbits (and squirrels) count as interchangeable,
    // so positions that differ only in which rabbit stands where are one.
    std::size_t states = 0;
    std::size_t searched = 0;         // positions over every deepening round, for the rate
    std::size_t stored = 0;           // positions in the table at the end, the last layer's too
    std::size_t bytes = 0;            // memory the table held for them at its peak
    std::vector<rules::Click> solution;
};

// The parallel search: positions packed as bits, rabbits interchangeable.
SearchResult solve(const rules::LevelData& level, const SearchLimits& limits = {});

// The reference: one thread, whole piece lists as keys, no pruning, and move
// sets told apart by listing every shortest win. For small boards and tests.
SearchResult plain_solve(const rules::LevelData& level, const SearchLimits& limits = {});

}  // namespace burrow::solver

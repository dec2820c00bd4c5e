#pragma once
// Dead pieces: a piece whose removal leaves the shortest win's length and the
// number of shortest wins as they are adds nothing to the puzzle.
#include <cstdint>
#include <string>
#include <vector>

#include "CODE/rules/level_data.h"
#include "tools/solver/search.h"

namespace burrow::solver {

struct PieceRemoval {
    std::string piece;  // its layout group: "Object_2", "Rabbit_1", "Wood_1", "Swim_Ring_1", ...
    rules::LevelData level;
    int rabbit = -1;  // a rabbit taken away: its place in the whole level's list, and its entry
    rules::PieceEntry rabbit_entry;
};
// The level once with each of its pieces taken away (rotators and the hole stay).
std::vector<PieceRemoval> piece_removals(const rules::LevelData& level);

// Whether the piece taken away in `removal` was dead, given the whole level's result.
bool removal_is_dead(const PieceRemoval& removal, const SearchResult& full, const SearchLimits& limits);

// The pieces of `level` that are dead, given its own search result; the
// searches run side by side, one a thread. A caller that only needs to know
// whether there are more than `enough` stops the count there (the list then
// holds `enough` + 1 names, not every dead piece).
std::vector<std::string> dead_pieces(const rules::LevelData& level, const SearchResult& full,
                                     const SearchLimits& limits = {}, std::size_t enough = SIZE_MAX);

// A level may keep a dead piece when its notes name it and say why.
bool notes_explain(const rules::LevelData& level, const std::string& piece);

}  // namespace burrow::solver

#pragma once
// Dead pieces. A piece other than a rabbit is dead when its removal leaves the shortest
// win's length as it is: one that only opens or closes a few click orders shapes nothing a
// player must find. A rabbit is dead when the length and the number of shortest wins both
// stay. And a kind of piece the level uses (its pads, its crabs) does not matter when
// taking every piece of it away leaves the shortest win's length as it is; so too the snow
// (every rabbit started free) and the ice (ice made plain ground, powder gone).
#include <cstdint>
#include <string>
#include <vector>

#include "CODE/rules/level_data.h"
#include "tools/solver/search.h"

namespace burrow::solver {

// What a removal takes away: one piece, every piece of a kind, or a feature of the board.
enum class Removed { piece, kind, feature };

struct PieceRemoval {
    // Its layout group: "Object_2", "Rabbit_1", "Wood_1", "Swim_Ring_1", ...; for a whole
    // kind the group's prefix: "Lily", "Crab"; for a feature "snow" or "ice".
    std::string piece;
    Removed what = Removed::piece;
    rules::LevelData level;
    int rabbit = -1;  // a rabbit taken away: its place in the whole level's list, and its entry
    rules::PieceEntry rabbit_entry;
};
// The level once with each of its pieces taken away (rotators and the hole stay), then once
// with every piece of each kind taken away, for each kind but the rabbits with two pieces or
// more (a kind of one piece is that piece); then, in a row with snow or ice that the level
// uses, once with every rabbit free and once with its ice made plain ground.
std::vector<PieceRemoval> piece_removals(const rules::LevelData& level);

// What the search without the piece (or kind) in `removal` shows, given the whole level's
// result: that it matters, that it is dead, or nothing, cut short by `limits.max_states`.
// `large`: the search is known to be large (a first one with a small cap was cut short).
enum class Verdict { live, dead, cut_short };
Verdict removal_verdict(const PieceRemoval& removal, const SearchResult& full, const SearchLimits& limits,
                        bool large = false);

// Whether the piece (or kind) taken away in `removal` was dead, given the whole level's result
// (a search cut short counts it dead: a cap never hides a dead piece).
bool removal_is_dead(const PieceRemoval& removal, const SearchResult& full, const SearchLimits& limits,
                     bool large = false);

// The pieces of `level` that are dead, and the kinds that do not matter, given its own
// search result; the
// searches run side by side, one a thread. A caller that only needs to know
// whether there are more than `enough` stops the count there (the list then
// holds `enough` + 1 names, not every dead piece).
std::vector<std::string> dead_pieces(const rules::LevelData& level, const SearchResult& full,
                                     const SearchLimits& limits = {}, std::size_t enough = SIZE_MAX);

// A level may keep a dead piece, or a kind that does not matter, when its notes name it
// ("Object_2", "Lily") and say why.
bool notes_explain(const rules::LevelData& level, const std::string& piece);
// The same for any removal. Snow levels speak of snow and ice anyway, so a feature that does
// not matter is explained only by its whole line: "ice does not matter".
bool notes_explain(const rules::LevelData& level, const PieceRemoval& removal);

}  // namespace burrow::solver

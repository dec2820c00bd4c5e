/*
 * Builds a level's live state and puts earlier positions back on its board. The piece entries are
 * the source of truth: the board flags of the movable kinds are derived from them and can be
 * rebuilt whenever the entries change. new_level_state lays the fixed cells first, then ends in
 * restore_position, which takes piece lists and counters. The position it gives is copied as both
 * the start and snapshot 0.
 */
#include "CODE/rules/level_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "CODE/rules/variant.h"

namespace burrow::rules {

// Only rabbits and squirrels have a list here: every other kind falls through to the squirrels, so
// check the kind before calling.
std::vector<PieceEntry>& LevelState::list(PieceKind k) {
    return k == PieceKind::rabbit ? pieces.rabbit_list : pieces.squirell_list;
}

const std::vector<PieceEntry>& LevelState::list(PieceKind k) const {
    return k == PieceKind::rabbit ? pieces.rabbit_list : pieces.squirell_list;
}

const PieceEntry& LevelState::entry(PieceRef p) const { return list(p.kind)[static_cast<size_t>(p.index)]; }

PieceEntry& LevelState::entry(PieceRef p) { return list(p.kind)[static_cast<size_t>(p.index)]; }

// An unknown or misspelt name gives 0, the same as hard.
int difficulty_bonus(std::string_view difficulty) {
    if (difficulty == "medium") return 1;
    if (difficulty == "easy") return 3;
    return 0;
}

// Reads the entries, so change the entry's cell before calling this for the cell it left.
void refresh_piece_flag(LevelState& s, PieceKind k, Cell c) {
    each_piece_kind([&](const auto& row) {
        if (row.kind != k) return;
        bool any = false;
        for (const auto& e : s.pieces.*row.list) each_entry_cell(e, s.crab_trio, [&](Cell at) { any = any || at == c; });
        s.board.set(c, row.flag, any);
    });
}

void mark_all_pieces(LevelState& s) {
    // Scored rabbits (SCORED_COORDS) lie off the board and set nothing.
    each_piece_kind([&](const auto& row) {
        for (const auto& e : s.pieces.*row.list) each_entry_cell(e, s.crab_trio, [&](Cell c) { s.board.set(c, row.flag, true); });
    });
}

void restore_position(LevelState& s, const PieceLists& pieces, int turns_left, int rabbits_left) {
    // new_level_state passes s.pieces itself, which needs no copy.
    if (&s.pieces != &pieces) s.pieces = pieces;
    // Clearing comes first because mark_all_pieces only sets flags; old positions would otherwise
    // stay on the board.
    s.board.clear_everywhere_mask(s.rules->movable());
    mark_all_pieces(s);
    s.turns_left = turns_left;
    s.rabbits_left = rabbits_left;
    // lost() reads both counters, so they are written above. With 0 turns and 2 rabbits left the
    // hole closes; with 0 and 0 it stays open.
    s.board.set(s.HOLE, CELL_HOLE, !s.lost());
    for (MoveEntry& m : s.move_list) m.enabled = false;
    s.player_state = PlayerState::choose_rabbit;
}

LevelState new_level_state(const LevelData& level, int bonus_turns) {
    LevelState s;
    // Set before restore_position runs, which reads the movable flags through this pointer.
    s.rules = &level_rules(level);
    s.standable = s.rules->standable();
    s.occupied = s.rules->occupied();
    s.HOLE = level.HOLE;
    s.rotator_list = level.rotators;
    each_piece_kind([&](const auto& row) { s.pieces.*row.list = level.*row.level_list; });
    s.crab_trio = level.crab_trio;
    if (s.rules->has(Feature::ice)) {
        for (int x = 0; x < board_length; ++x) {
            for (int y = 0; y < board_hight; ++y) {
                if (level.ice_at({x, y})) s.ice.set({x, y});
            }
        }
    }
    const bool water = s.rules->has(Feature::water);
    for (int x = 0; x < board_length; ++x) {
        for (int y = 0; y < board_hight; ++y) {
            s.board.set({x, y}, CELL_GROUND, level.ground_at({x, y}));
            if (water) s.board.set({x, y}, CELL_WATER, level.water_at({x, y}));
        }
    }
    for (Cell c : level.objects) s.board.set(c, CELL_OBJECT, true);
    for (const RotatorEntry& r : s.rotator_list) s.board.set(r.cell, CELL_ROTATOR, true);
    // The loader keeps budgets small, but a level built in code need not be: the sum
    // stops at int's ends rather than wrap.
    const int turns = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{level.turn_budget} + bonus_turns,
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
    // The loader puts every rabbit, squirrel and the hole on ground, so this
    // start equals what a restart rebuilds.
    restore_position(s, s.pieces, turns, level.rabbit_count);
    s.start = StartState{s.pieces, turns, level.rabbit_count};
    // A snapshot's index in the list is its turn number, so the first one goes with current_turn
    // 0.
    s.undo_list = {TurnSnapshot{s.pieces, turns, level.rabbit_count}};
    s.current_turn = 0;
    return s;
}

}  // namespace burrow::rules

#include "CODE/rules/level_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "CODE/rules/variant.h"

namespace burrow::rules {

std::string piece_name(PieceRef p) {
    return group_name(p.kind == PieceKind::rabbit ? "Rabbit" : "Squirell", p.index);
}

const std::vector<PieceEntry>& LevelState::list(PieceKind k) const {
    return k == PieceKind::rabbit ? pieces.rabbit_list : pieces.squirell_list;
}

const PieceEntry& LevelState::entry(PieceRef p) const {
    return list(p.kind)[static_cast<size_t>(p.index)];
}

PieceEntry& LevelState::entry(PieceRef p) {
    auto& l = p.kind == PieceKind::rabbit ? pieces.rabbit_list : pieces.squirell_list;
    return l[static_cast<size_t>(p.index)];
}

int piece_flag(PieceKind k) { return k == PieceKind::rabbit ? CELL_RABBIT : CELL_SQUIRREL; }

int difficulty_bonus(std::string_view difficulty) {
    if (difficulty == "medium") return 1;
    if (difficulty == "easy") return 3;
    return 0;
}

void refresh_piece_flag(LevelState& s, PieceKind k, Cell c) {
    bool any = false;
    for (const PieceEntry& e : s.list(k)) any = any || e.cell == c;
    s.board.set(c, piece_flag(k), any);
}

void refresh_lily_flag(LevelState& s, Cell c) {
    bool any = false;
    for (const PieceEntry& e : s.pieces.lily_list) any = any || e.cell == c;
    s.board.set(c, CELL_LILY, any);
}

FlagSet movable_flags(const LevelState& s) {
    FlagSet mask = flag_bit(CELL_RABBIT) | flag_bit(CELL_MOVE_TARGET) | flag_bit(CELL_WOOD) |
                   flag_bit(CELL_SQUIRREL) | flag_bit(CELL_LILY);
    // Flags 10 and 11 mean buttons in other variants, which never move.
    if (s.rules->has_swim_rings) mask |= flag_bit(CELL_SWIM_RING);
    if (s.rules->has_crabs) mask |= flag_bit(CELL_CRAB);
    return mask;
}

void mark_crab(LevelState& s, const CrabEntry& crab, bool on) {
    for (Cell c : crab_row(crab.cell, s.crab_trio)) s.board.set(c, CELL_CRAB, on);
}

void restore_position(LevelState& s, const PieceLists& pieces, int turns_left, int rabbits_left) {
    if (&s.pieces != &pieces) s.pieces = pieces;
    s.board.clear_everywhere_mask(movable_flags(s));
    // Scored rabbits (SCORED_COORDS) lie off the board and set nothing.
    for (const PieceEntry& e : s.pieces.rabbit_list) s.board.set(e.cell, CELL_RABBIT, true);
    for (const PieceEntry& e : s.pieces.squirell_list) s.board.set(e.cell, CELL_SQUIRREL, true);
    for (const WoodEntry& w : s.pieces.wood_list) {
        for (Cell c : w.cells) s.board.set(c, CELL_WOOD, true);
    }
    for (const PieceEntry& e : s.pieces.lily_list) s.board.set(e.cell, CELL_LILY, true);
    for (const SwimRingEntry& r : s.pieces.swim_ring_list) s.board.set(r.cell, CELL_SWIM_RING, true);
    for (const CrabEntry& c : s.pieces.crab_list) mark_crab(s, c, true);
    s.turns_left = turns_left;
    s.rabbits_left = rabbits_left;
    s.board.set(s.HOLE, CELL_HOLE, !s.lost());
    for (MoveEntry& m : s.move_list) m.enabled = false;
    s.player_state = PlayerState::choose_rabbit;
}

LevelState new_level_state(const LevelData& level, int bonus_turns) {
    LevelState s;
    s.rules = &variant_rules(level.variant);
    s.HOLE = level.HOLE;
    s.rotator_list = level.rotators;
    s.pieces.rabbit_list = level.rabbits;
    s.pieces.squirell_list = level.squirrels;
    s.pieces.wood_list = level.woods;
    s.pieces.lily_list = level.lilies;
    s.pieces.swim_ring_list = level.swim_rings;
    s.pieces.crab_list = level.crabs;
    s.crab_trio = level.crab_trio;
    for (int x = 0; x < board_length; ++x) {
        for (int y = 0; y < board_hight; ++y) {
            s.board.set({x, y}, CELL_GROUND, level.ground_at({x, y}));
            if (s.rules->has_water) s.board.set({x, y}, CELL_WATER, level.water_at({x, y}));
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
    s.undo_list = {TurnSnapshot{s.pieces, turns, level.rabbit_count}};
    s.current_turn = 0;
    return s;
}

}  // namespace burrow::rules

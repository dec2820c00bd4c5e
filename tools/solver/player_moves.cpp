#include "tools/solver/player_moves.h"

#include "CODE/rules/variant.h"

namespace burrow::solver {

using namespace burrow::rules;

LevelState search_state(const LevelData& level) {
    LevelState s = new_level_state(level, 0);
    s.undo_list.clear();
    s.start = {};
    return s;
}

// A field added to LevelState: copy it below if a move can change it, then set the size.
// (`snow_list` is left out: each move notes it at its depart and frees it after the move.)
static_assert(sizeof(LevelState) == 1128, "copy_position copies every field a move changes");

void copy_position(LevelState& to, const LevelState& from) {
    to.board = from.board;
    to.pieces = from.pieces;
    to.turns_left = from.turns_left;
    to.rabbits_left = from.rabbits_left;
    to.current_turn = from.current_turn;
    to.player_state = from.player_state;
    to.chosen = from.chosen;
    to.squirell_is_picked = from.squirell_is_picked;
    to.move_list = from.move_list;
    to.chosen_wood = from.chosen_wood;
    to.rabbit_on_water = from.rabbit_on_water;
    to.chosen_swim_ring = from.chosen_swim_ring;
    to.victory = from.victory;
}

int rabbits_out(const PieceLists& p) {
    int n = 0;
    for (const PieceEntry& e : p.rabbit_list) n += on_board(e.cell) ? 1 : 0;
    return n;
}

}  // namespace burrow::solver

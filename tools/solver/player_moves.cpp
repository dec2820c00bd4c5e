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

int rabbits_out(const PieceLists& p) {
    int n = 0;
    for (const PieceEntry& e : p.rabbit_list) n += on_board(e.cell) ? 1 : 0;
    return n;
}

int moves_needed(const LevelState& s) {
    int need = 0;
    const bool pads = s.rules->has_lilies;
    for (const PieceEntry& e : s.pieces.rabbit_list) {
        if (!on_board(e.cell)) continue;
        const bool in_line = e.cell.x == s.HOLE.x || e.cell.y == s.HOLE.y;
        const bool carried = pads || s.board.has(e.cell, CELL_WOOD);
        need += (in_line || carried) ? 1 : 2;
    }
    return need;
}

}  // namespace burrow::solver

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

}  // namespace burrow::solver

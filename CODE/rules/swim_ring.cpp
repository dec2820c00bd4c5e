#include "CODE/rules/swim_ring.h"

#include "CODE/rules/move.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

bool open_water(const Board& board, Cell c) {
    return board.has(c, CELL_WATER) && !board.has(c, CELL_SWIM_RING) && !board.has(c, CELL_RABBIT);
}

std::optional<Cell> paddle_target(const LevelState& s, Cell from, Direction d) {
    const Cell to = step(from, d);
    if (!on_board(to) || !open_water(s.board, to)) return std::nullopt;
    return to;
}

bool is_paddle(const LevelState& s, Cell from, Cell to, int jump_length) {
    return jump_length == 1 && s.board.has(from, CELL_WATER) && s.board.has(to, CELL_WATER) &&
           !s.board.has(to, CELL_SWIM_RING);
}

// The paddle, the rings' landing step: the ring under the rabbit (whose own flag and cell
// have moved already) goes with it, and the rabbit rides on it.
void paddle_step(LevelState& s, const MoveStart& m, const LandResult& land, Motions& out) {
    if (!land.paddle) return;
    auto& rings = s.pieces.swim_ring_list;
    int ring = -1;
    for (size_t i = 0; i < rings.size() && ring < 0; ++i) {
        if (rings[i].cell != m.from) continue;
        rings[i].cell = m.to;
        s.board.set(m.from, CELL_SWIM_RING, false);  // one ring to a cell
        s.board.set(m.to, CELL_SWIM_RING, true);
        s.chosen_swim_ring = static_cast<int>(i);
        ring = static_cast<int>(i);
    }
    out.push_back({MotionCause::paddle, PieceRef{PieceKind::swim_ring, ring}, m.from, m.to, m.facing, 1});
    out.push_back({MotionCause::ride, m.piece, m.from, m.to, m.facing, 1, static_cast<int>(out.size()) - 1});
}

}  // namespace burrow::rules

// The lily drift, the pads' step after the move: every pad drifts one
// cell in its direction, in list order, carrying the rabbit and the squirrel
// on it; a pad arriving on a rotator takes the rotator's direction.
#include "CODE/rules/level_state.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

namespace {

bool pad_at(const LevelState& s, Cell c) {
    for (const PieceEntry& p : s.pieces.lily_list) {
        if (p.cell == c) return true;
    }
    return false;
}

void drift_pad(LevelState& s, size_t index, Motions& out) {
    PieceEntry& pad = s.pieces.lily_list[index];
    const Cell from = pad.cell;
    const Cell to = step(from, pad.direction);
    // A pad with no direction, or whose next cell is off the board or holds
    // another pad, stays where it is with its riders.
    if (pad.direction == Direction::none || !on_board(to) || pad_at(s, to)) return;
    pad.cell = to;
    refresh_piece_flag(s, PieceKind::lily, from);
    s.board.set(to, CELL_LILY, true);
    const int drift = static_cast<int>(out.size());
    out.push_back({MotionCause::drift, PieceRef{PieceKind::lily, static_cast<int>(index)}, from, to, pad.direction, 1});
    carry_rider(s, PieceKind::rabbit, from, to, drift, out);
    carry_rider(s, PieceKind::squirrel, from, to, drift, out);
    if (s.board.has(to, CELL_ROTATOR)) {
        for (const RotatorEntry& r : s.rotator_list) {
            if (r.cell == to) {
                pad.direction = r.direction;
                break;
            }
        }
    }
}

}  // namespace

void lily_move(LevelState& s, Motions& out) {
    for (size_t i = 0; i < s.pieces.lily_list.size(); ++i) drift_pad(s, i, out);
}

}  // namespace burrow::rules

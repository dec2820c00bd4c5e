// The lily drift, the lily variant's after-move phase: every pad drifts one
// cell in its direction, in list order, carrying the rabbit and the squirrel
// on it; a pad arriving on a rotator takes the rotator's direction.
#include "CODE/rules/variant.h"

namespace burrow::rules {

namespace {

bool pad_at(const LevelState& s, Cell c) {
    for (const PieceEntry& p : s.pieces.lily_list) {
        if (p.cell == c) return true;
    }
    return false;
}

PadStep drift_pad(LevelState& s, size_t index) {
    PieceEntry& pad = s.pieces.lily_list[index];
    PadStep out{static_cast<int>(index), pad.cell, pad.cell, pad.direction, pad.direction, false, {}};
    const Cell to = step(pad.cell, pad.direction);
    // A pad with no direction, or whose next cell is off the board or holds
    // another pad, stays where it is with its riders.
    if (pad.direction == Direction::none || !on_board(to) || pad_at(s, to)) return out;
    const Cell from = pad.cell;
    pad.cell = to;
    refresh_lily_flag(s, from);
    s.board.set(to, CELL_LILY, true);
    carry_rider(s, PieceKind::rabbit, from, to, out.riders);
    carry_rider(s, PieceKind::squirrel, from, to, out.riders);
    out.to = to;
    out.moved = true;
    if (s.board.has(to, CELL_ROTATOR)) {
        for (const RotatorEntry& r : s.rotator_list) {
            if (r.cell == to) {
                pad.direction = r.direction;
                break;
            }
        }
    }
    out.next_direction = pad.direction;
    return out;
}

}  // namespace

AfterMoveResult lily_move(LevelState& s) {
    AfterMoveResult result;
    for (size_t i = 0; i < s.pieces.lily_list.size(); ++i) result.pad_steps.push_back(drift_pad(s, i));
    return result;
}

}  // namespace burrow::rules

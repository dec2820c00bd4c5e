// The crab shuttle, the crabs' step after the move: every crab in list order, on the
// board the crabs before it left, walks along its lane to the far end of the unbroken run
// of free ground next to it (or stays), and its lane reverses. A trio steps as one row,
// its run counted from beyond its leading crab.
#include <cstdlib>

#include "CODE/rules/level_state.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

namespace {

bool crab_walkable(const Board& board, Cell c) {
    return board.has(c, CELL_GROUND) && !board.any(c, flag_bit(CELL_RABBIT) | flag_bit(CELL_OBJECT) |
                                                          flag_bit(CELL_HOLE) | flag_bit(CELL_CRAB));
}

// The middle cell the step ends on, or nullopt when the first cell of the run is blocked.
std::optional<Cell> destination(const LevelState& s, Cell from, Direction lane) {
    // A trio's row is horizontal: its run starts beyond the leading side crab, and the
    // middle crab ends one cell short of the run's end. (The loader gives a trio a
    // horizontal lane.)
    const int lead = s.crab_trio ? 1 : 0;
    if (lane == Direction::none) return std::nullopt;
    if (s.crab_trio && !horizontal(lane)) return std::nullopt;
    std::optional<Cell> to;
    for (Cell c = step(from, lane, lead + 1); on_board(c) && crab_walkable(s.board, c); c = step(c, lane)) {
        to = step(c, opposite(lane), lead);
    }
    return to;
}

void mark_crab(LevelState& s, const CrabEntry& crab, bool on) {
    for (Cell c : crab_row(crab.cell, s.crab_trio)) s.board.set(c, CELL_CRAB, on);
}

void shuttle(LevelState& s, size_t index, Motions& out) {
    CrabEntry& crab = s.pieces.crab_list[index];
    Motion walk{MotionCause::shuttle, PieceRef{PieceKind::crab, static_cast<int>(index)}, crab.cell, crab.cell, crab.lane, 0};
    if (const auto to = destination(s, crab.cell, crab.lane)) {
        mark_crab(s, crab, false);
        crab.cell = *to;
        mark_crab(s, crab, true);
        walk.to = *to;
        walk.length = std::abs(to->x - walk.from.x) + std::abs(to->y - walk.from.y);
    }
    crab.lane = opposite(crab.lane);
    out.push_back(walk);
}

}  // namespace

void crab_move(LevelState& s, Motions& out) {
    for (size_t i = 0; i < s.pieces.crab_list.size(); ++i) shuttle(s, i, out);
}

}  // namespace burrow::rules

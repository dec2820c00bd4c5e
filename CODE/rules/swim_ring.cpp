#include "CODE/rules/swim_ring.h"

namespace burrow::rules {

bool open_water(const Board& board, Cell c) {
    return board.has(c, CELL_WATER) && !board.has(c, CELL_SWIM_RING) && !board.has(c, CELL_RABBIT);
}

std::optional<Cell> paddle_target(const LevelState& s, Cell from, Direction d) {
    const Cell to = step(from, d);
    if (!on_board(to) || !open_water(s.board, to)) return std::nullopt;
    return to;
}

bool is_paddle(const LevelState& s, Cell to, int jump_length) {
    return s.rabbit_on_water && jump_length == 1 && s.board.has(to, CELL_WATER) && !s.board.has(to, CELL_SWIM_RING);
}

std::optional<Paddle> paddle_ring(LevelState& s, Cell from, Cell to, Direction direction) {
    auto& rings = s.pieces.swim_ring_list;
    for (size_t i = 0; i < rings.size(); ++i) {
        if (rings[i].cell != from) continue;
        rings[i].cell = to;
        s.board.set(from, CELL_SWIM_RING, false);  // one ring to a cell
        s.board.set(to, CELL_SWIM_RING, true);
        s.chosen_swim_ring = static_cast<int>(i);
        return Paddle{static_cast<int>(i), from, to, direction};
    }
    return std::nullopt;
}

}  // namespace burrow::rules

// Snowed-in rabbits: a leap notes the snowed-in rabbits on the cells it passes over before
// anything moves, and they break free once the move is over (after the lose step), nearest
// first. The entry's `snow` is the one record: picking, the snapshots and this collection
// all read it, so a rabbit still playing its freeing animation is free by the rules.
#include "CODE/rules/move.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

void snow_collect(LevelState& s, const MoveStart& m, Motions&) {
    SnowList& found = s.snow_list;
    found.count = 0;
    Cell c = m.from;
    // The last cell of the leap is its landing, free at this moment: only the cells
    // leapt over can hold a rabbit.
    for (int i = 0; i < m.jump_length; ++i) {
        c = step(c, m.facing);
        if (!s.board.has(c, CELL_RABBIT)) continue;
        const std::vector<PieceEntry>& rabbits = s.pieces.rabbit_list;
        for (size_t r = 0; r < rabbits.size(); ++r) {
            if (rabbits[r].cell == c && rabbits[r].snow && found.count < static_cast<int>(found.rabbits.size())) {
                found.rabbits[static_cast<size_t>(found.count++)] = static_cast<std::int8_t>(r);
            }
        }
    }
}

void snow_free(LevelState& s, Motions& out) {
    for (int i = 0; i < s.snow_list.count; ++i) {
        const int r = s.snow_list.rabbits[static_cast<size_t>(i)];
        PieceEntry& rabbit = s.pieces.rabbit_list[static_cast<size_t>(r)];
        rabbit.snow = false;
        out.push_back({MotionCause::free, PieceRef{PieceKind::rabbit, r}, rabbit.cell, rabbit.cell, rabbit.direction, 0});
    }
    s.snow_list.count = 0;
}

}  // namespace burrow::rules

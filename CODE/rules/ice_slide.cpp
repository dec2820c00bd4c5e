/*
 * Works out where a jump onto ice comes to rest, then moves the piece's entry and flags there and
 * records the motion.
 */
#include "CODE/rules/ice_slide.h"

#include "CODE/rules/move.h"
#include "CODE/rules/variant.h"

namespace burrow::rules {

IceSlide ice_slide_end(const LevelState& s, Cell landing, Direction way) {
    IceSlide slide{landing, 0, 0};
    // Landing at x = 4 going right, with ice on 5 and 6 and plain ground on 7: the slide ends on 7
    // with 3 cells, and the counter is 5.
    for (Cell c = step(landing, way);; c = step(c, way)) {
        // Off the board reads as no ground: a slide toward the edge ends on the edge cell.
        if (!s.board.has(c, CELL_GROUND) || s.board.any(c, s.rules->ice_stops)) break;
        slide.end = c;
        slide.cells += 1;
        if (!s.ice.has(c)) break;
    }
    slide.counter = ice_slide_counter(slide.cells, s.ice.has(slide.end));
    return slide;
}

void ice_slide(LevelState& s, const MoveStart& m, const LandResult& land, Motions& out) {
    if (land.hole_jump || !s.ice.has(m.to)) return;
    const IceSlide slide = ice_slide_end(s, m.to, m.facing);
    // Blocked at once: no motion is recorded.
    if (slide.cells == 0) return;
    s.entry(m.piece).cell = slide.end;
    refresh_piece_flag(s, m.piece.kind, m.to);
    s.board.set(slide.end, kind_flag(m.piece.kind), true);
    out.push_back({MotionCause::slide, m.piece, m.to, slide.end, m.facing, slide.cells});
}

}  // namespace burrow::rules

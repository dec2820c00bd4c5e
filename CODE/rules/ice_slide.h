#pragma once
// The ice slide: a piece that ends an ordinary jump on ice keeps going the jump's way over
// the free ice ahead and onto one free cell of plain ground beyond it, stopping before a
// cell that is not ground, off the board, or holds a piece the row's `ice_stops` names.
#include "CODE/rules/level_state.h"

namespace burrow::rules {

struct IceSlide {
    Cell end;       // where the piece comes to rest (the landing cell: no slide)
    int cells = 0;  // cells slid
    // The slide counter the piece's speed comes from: 2 for each ice cell crossed and 1
    // for the plain cell it ends on, so 2 * cells - 1 ending on ground, 2 * cells on ice.
    int counter = 0;
};

// Where a piece that landed on `landing` going `way` slides to. Asks only the board and
// the ice; the landing cell's own ice is the caller's test.
IceSlide ice_slide_end(const LevelState& s, Cell landing, Direction way);

// The counter of a slide of `cells` cells that ends on ice or not.
constexpr int ice_slide_counter(int cells, bool ends_on_ice) {
    return cells == 0 ? 0 : ends_on_ice ? 2 * cells : 2 * cells - 1;
}

// The slide speed the counter gives, in pixels a second: 50 * (counter + 1).
constexpr int ice_slide_speed(int counter) { return 50 * (counter + 1); }

}  // namespace burrow::rules

#pragma once
// What the steps of a turn moved, as plain records: which piece, from where to where, and
// why. The controller plays every list through one path with one case per cause; a new
// feature adds a cause, not a path.
#include <vector>

#include "CODE/rules/piece_kinds.h"

namespace burrow::rules {

enum class MotionCause {
    roll,     // a log rolled across its length (the depart)
    ride,     // a piece carried by the motion `carrier` of the same list
    drift,    // a pad drifted one cell (after the move)
    paddle,   // a swim ring paddled one cell under its rabbit (the landing)
    shuttle,  // a crab walked its lane (after the move; every crab, walked or not: its lane turns)
    slide,    // a piece that landed on ice slid on (the landing); `length` cells, see ice_slide_counter
    free,     // a snowed-in rabbit leapt over broke free (after the move; it stays on its cell)
};

struct Motion {
    MotionCause cause = MotionCause::ride;
    PieceRef piece;
    Cell from;
    Cell to;                               // equals `from` when the piece stayed
    Direction direction = Direction::none;  // the way it went (a crab's: the lane it walked)
    int length = 0;                        // cells gone
    int carrier = -1;                      // a ride: the index of what carried it
    bool moved() const { return from != to; }
};
using Motions = std::vector<Motion>;

}  // namespace burrow::rules

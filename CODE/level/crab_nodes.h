#pragma once
// A crab entry's nodes: a lone crab is its own middle; a trio adds the side crabs.
#include "CODE/rules/cell.h"

namespace burrow {

enum class CrabNode { middle, left_side, right_side };

// Whether `node` shows the lane: every lone crab does; a trio shows it once, on the crab at
// the end its lane leads to (on the middle one for a lane across its row, which a level
// file never gives it).
bool crab_node_marks_lane(CrabNode node, bool trio, rules::Direction lane);

}  // namespace burrow

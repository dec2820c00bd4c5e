#pragma once
// Undo and restart. Both rebuild the movable flags from the restored
// entries; the hole and the lost state follow the restored counters.
#include "CODE/rules/level_state.h"

namespace burrow::rules {

struct HistoryResult {
    bool done = false;       // refused: nothing changed
    bool hole_open = false;  // the hole shows "open" and takes rabbits
    bool lost = false;       // the restored turn lies in the lost state
};

// True while undo may run: a turn to step back to and no win yet.
bool can_undo(const LevelState& s);
// Steps back one snapshot; refused at turn 0 and after a win.
HistoryResult undo(LevelState& s);
// Back to StartState, recorded as a new turn (so it can be undone);
// refused after a win.
HistoryResult restart(LevelState& s);

}  // namespace burrow::rules

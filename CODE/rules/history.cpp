/*
 * Puts a level back to its previous snapshot or to its start, and reports the hole and lost states
 * that follow.
 */
#include "CODE/rules/history.h"

#include "CODE/rules/move.h"

namespace burrow::rules {

bool can_undo(const LevelState& s) { return !s.victory && s.current_turn > 0; }

HistoryResult undo(LevelState& s) {
    if (!can_undo(s) || s.undo_list.size() < static_cast<size_t>(s.current_turn) + 1) return {};
    // At turn 3 this is entry 2. The reference points into the list, so the restore comes before
    // the resize that drops entry 3.
    const TurnSnapshot& back = s.undo_list[static_cast<size_t>(s.current_turn) - 1];
    restore_position(s, back.pieces, back.turns_left, back.rabbits_left);
    s.undo_list.resize(static_cast<size_t>(s.current_turn));
    s.current_turn -= 1;
    return {true, s.hole_open(), s.lost()};
}

HistoryResult restart(LevelState& s) {
    if (s.victory) return {};
    restore_position(s, s.start.pieces, s.start.reserve_turns_left, s.start.reserve_rabbits_left);
    undo_list_add(s);
    return {true, s.hole_open(), s.lost()};
}

}  // namespace burrow::rules

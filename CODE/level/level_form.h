#pragma once
// A variant's quirks of play, which its rules do not decide: how the controller's pass
// waits for a move, what the lose step writes, whether undo and restart flash.
#include "CODE/rules/level_data.h"

namespace burrow {

struct LevelForm {
  // The pass that started a move waits for it before its key tests; otherwise the move is
  // started and gives input back itself.
  bool pass_waits_for_move = false;
  // The lose step writes "0" into the counter label.
  bool lose_writes_label = false;
  // Undo and restart show `Color_White` while they run.
  bool flashes_on_history = false;
};

const LevelForm& level_form(rules::Variant v);

}  // namespace burrow

#include "CODE/level/lily_level_controller.h"

#include "CODE/level/piece_driver.h"

namespace burrow {

engine::Task LilyLevelController::lily_move() {
  co_await engine::wait(DRIFT_WAIT);
  // The rules step every pad in list order and find its riders by entry cell.
  const rules::AfterMoveResult drift = rules::move_after(mutable_state());
  for (const rules::PadStep& step : drift.pad_steps) {
    if (!step.moved) continue;
    send_riders(step.riders, step.direction);
    const auto index = static_cast<std::size_t>(step.lily);
    if (index < nodes().lilies.size()) piece_driver::drift(nodes().lilies[index], step.direction, cell_centre(step.to));
  }
}

void LilyLevelController::stop_other_pieces() {
  WoodLevelController::stop_other_pieces();
  for (engine::Node2D* pad : nodes().lilies) piece_driver::stop(pad);
}

void LilyLevelController::place_other_pieces() {
  WoodLevelController::place_other_pieces();
  const auto& pads = state().pieces.lily_list;
  for (std::size_t i = 0; i < nodes().lilies.size() && i < pads.size(); ++i) {
    // A pad has no facing of its own to show: its entry's direction is its next drift.
    if (nodes().lilies[i]) {
      nodes().lilies[i]->position = cell_centre(pads[i].cell);
      nodes().lilies[i]->show();
    }
  }
}

}  // namespace burrow

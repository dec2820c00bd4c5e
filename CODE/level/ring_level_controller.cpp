/*
 * Plays a paddle as one shared trip: the rules settle it first, then rabbit and ring are sent to
 * the same cell centre, and the rabbit is snapped there after the timed wait. The other two
 * overrides stop the rings and put them back from the recorded state.
 */
#include "CODE/level/ring_level_controller.h"

#include "CODE/level/level_services.h"
#include "CODE/level/piece_driver.h"

namespace burrow {

engine::Task RingLevelController::paddle_move(const rules::MoveStart& move, const rules::LandResult& land) {
  const std::optional<rules::Paddle> paddle = rules::move_paddle(mutable_state(), move, land);
  engine::Node2D* rabbit = piece_node(move.piece);
  const engine::Vec2 goal = cell_centre(move.to);
  piece_driver::ride(rabbit, move.facing, goal);
  if (paddle) {
    // A negative ring number turns into a huge size_t here, so the single upper bound check
    // rejects it too.
    const auto index = static_cast<std::size_t>(paddle->swim_ring);
    if (index < nodes().swim_rings.size()) piece_driver::drift(nodes().swim_rings[index], move.facing, goal);
  }
  level_services::add_lazy_swim();
  co_await engine::wait(level().timings.paddle);
  // The rabbit is snapped; the ring arrives by itself a moment later.
  if (rabbit) rabbit->position = goal;
}

void RingLevelController::stop_other_pieces() {
  for (engine::Node2D* ring : nodes().swim_rings) piece_driver::stop(ring);
}

void RingLevelController::place_other_pieces() {
  const auto& rings = state().pieces.swim_ring_list;
  for (std::size_t i = 0; i < nodes().swim_rings.size() && i < rings.size(); ++i) {
    if (nodes().swim_rings[i]) nodes().swim_rings[i]->position = cell_centre(rings[i].cell);
  }
}

}  // namespace burrow

// How the level shows what a phase of the turn moved: one case per cause of motion, the
// waits from the level's timings. Riders go with the motion that carried them.
#include "CODE/level/crab_nodes.h"
#include "CODE/level/level_controller.h"
#include "CODE/level/level_services.h"
#include "CODE/level/piece_driver.h"
#include "CODE/rules/ice_slide.h"

namespace burrow {

engine::Task LevelController::play_motions(const rules::Motions& motions) {
  for (std::size_t i = 0; i < motions.size(); ++i) {
    const rules::Motion& motion = motions[i];
    if (motion.cause == rules::MotionCause::ride) continue;  // with its carrier
    for (const rules::Motion& rider : motions) {
      if (rider.cause == rules::MotionCause::ride && rider.carrier == static_cast<int>(i)) {
        piece_driver::ride(piece_node(rider.piece), rider.direction, cell_centre(rider.to));
      }
    }
    show_motion(motion);
    double wait = 0.0;
    if (motion.cause == rules::MotionCause::paddle) wait = level_.timings.paddle;
    if (motion.cause == rules::MotionCause::shuttle && motion.moved()) wait = level_.timings.crab_walk;
    if (wait > 0.0) co_await engine::wait(wait);
    snap_motion(motion);
    for (const rules::Motion& rider : motions) {
      // A paddled rabbit is snapped; the ring arrives by itself a moment later.
      if (motion.cause == rules::MotionCause::paddle && rider.carrier == static_cast<int>(i)) {
        if (engine::Node2D* node = piece_node(rider.piece)) node->position = cell_centre(rider.to);
      }
    }
  }
}

// Sets the piece off; it travels by itself.
void LevelController::show_motion(const rules::Motion& motion) {
  engine::Node2D* node = piece_node(motion.piece);
  const auto index = static_cast<std::size_t>(motion.piece.index);
  switch (motion.cause) {
    case rules::MotionCause::roll:
      // The goal comes from the cells the log rolls onto, never from where its node is
      // now: a log still travelling from an earlier roll ends on the grid all the same.
      if (node && index < state_.pieces.wood_list.size()) {
        piece_driver::roll(node, motion.direction, log_position(*node, state_.pieces.wood_list[index]));
      }
      break;
    case rules::MotionCause::drift:
    case rules::MotionCause::paddle:
      piece_driver::drift(node, motion.direction, cell_centre(motion.to));
      if (motion.cause == rules::MotionCause::paddle) level_services::add_lazy_swim();
      break;
    case rules::MotionCause::shuttle:
      if (!motion.moved()) break;
      for_each_crab_node(index, motion.to, [&](engine::Node2D* crab, CrabNode, rules::Cell at) {
        piece_driver::crab_walk(crab, motion.length, cell_centre(at));
      });
      break;
    case rules::MotionCause::ride: piece_driver::ride(node, motion.direction, cell_centre(motion.to)); break;
    case rules::MotionCause::slide:
      // The piece glides on by itself; nothing waits for it.
      ice_slide_sound();
      piece_driver::ice_slide(node, rules::ice_slide_counter(motion.length, state_.ice.has(motion.to)),
                              cell_centre(motion.to));
      break;
    case rules::MotionCause::free:
      piece_driver::snow_free(node);
      level_services::add_snowman_rabbit();
      break;
  }
}

// After the motion's wait: what is put in place at once.
void LevelController::snap_motion(const rules::Motion& motion) {
  if (motion.cause != rules::MotionCause::shuttle) return;
  const auto index = static_cast<std::size_t>(motion.piece.index);
  // The middle crab is snapped; the side crabs end their walks on their goals. Every crab
  // then shows its reversed lane.
  if (engine::Node2D* middle = piece_node(motion.piece); middle && motion.moved()) middle->position = cell_centre(motion.to);
  const rules::Direction lane = rules::opposite(motion.direction);
  const bool trio = state_.crab_trio && index == 0;
  for_each_crab_node(index, motion.to, [&](engine::Node2D* crab, CrabNode node, rules::Cell) {
    piece_driver::set_lane(crab, lane, crab_node_marks_lane(node, trio, lane));
  });
}

}  // namespace burrow

/*
 * Plays the crabs' turn and keeps a trio's side crabs in step with its middle one. The walk, the
 * stop and the placing share one visitor that pairs each node of an entry with its cell. The rules
 * have already finished the whole shuttle when the first walk starts, so the walks follow the
 * returned steps, not the state.
 */
#include "CODE/level/crab_level_controller.h"

#include "CODE/level/piece_driver.h"

namespace burrow {

bool crab_node_marks_lane(CrabNode node, bool trio, rules::Direction lane) {
  if (!trio) return true;
  switch (node) {
    case CrabNode::left_side: return lane == rules::Direction::left;
    case CrabNode::right_side: return lane == rules::Direction::right;
    case CrabNode::middle: return !rules::horizontal(lane);
  }
  return true;
}

template <class Visit>
void CrabLevelController::for_each_crab_node(std::size_t index, rules::Cell cell, Visit&& visit) const {
  // The middle node and the trio are tested apart, so a trio whose middle node is absent still has
  // its side crabs visited.
  if (index < nodes().crabs.size()) visit(nodes().crabs[index], CrabNode::middle, cell);
  if (!trio(index)) return;
  visit(nodes().crab_sides[0], CrabNode::left_side, rules::step(cell, rules::Direction::left));
  visit(nodes().crab_sides[1], CrabNode::right_side, rules::step(cell, rules::Direction::right));
}

engine::Task CrabLevelController::crab_move() {
  // The rules step every crab at once; the crabs walk one after another, each on the board
  // the ones before it left, which is how the rules found their runs.
  const rules::AfterMoveResult shuttle = rules::move_after(mutable_state());
  for (const rules::CrabStep& step : shuttle.crab_steps) {
    const auto index = static_cast<std::size_t>(step.crab);
    if (step.moved) {
      for_each_crab_node(index, step.to, [&](engine::Node2D* crab, CrabNode, rules::Cell at) {
        piece_driver::crab_walk(crab, step.length, cell_centre(at));
      });
      co_await engine::wait(level().timings.crab_walk);
      // The middle crab is snapped; the side crabs end their walks on their goals.
      if (index < nodes().crabs.size() && nodes().crabs[index]) nodes().crabs[index]->position = cell_centre(step.to);
    }
    // This runs for a crab that stayed put as well, without a wait. A step with lane left shows
    // right afterwards, and in a trio only the right side crab then marks it.
    const rules::Direction lane = rules::opposite(step.lane);
    for_each_crab_node(index, step.to, [&](engine::Node2D* crab, CrabNode node, rules::Cell) {
      piece_driver::set_lane(crab, lane, crab_node_marks_lane(node, trio(index), lane));
    });
  }
}

void CrabLevelController::stop_other_pieces() {
  RingLevelController::stop_other_pieces();
  for (std::size_t i = 0; i < nodes().crabs.size(); ++i) {
    // Stopping ignores the cell, so an empty one will do.
    for_each_crab_node(i, {}, [](engine::Node2D* crab, CrabNode, rules::Cell) { piece_driver::stop(crab); });
  }
}

void CrabLevelController::place_other_pieces() {
  RingLevelController::place_other_pieces();
  const auto& crabs = state().pieces.crab_list;
  for (std::size_t i = 0; i < crabs.size(); ++i) {
    const rules::Direction lane = crabs[i].lane;
    for_each_crab_node(i, crabs[i].cell, [&](engine::Node2D* crab, CrabNode node, rules::Cell at) {
      piece_driver::place_crab(crab, lane, crab_node_marks_lane(node, trio(i), lane), cell_centre(at));
    });
  }
}

}  // namespace burrow

#pragma once
// The crab variant: the ring variant with crabs that take a shuttle step along their lanes
// after every move, one after another, each that walks for the level's `crab_walk` wait.
// The rules decide every walk; this drives the crabs (a trio's side crabs with its middle
// one) and puts them back on undo and restart.
#include "CODE/level/ring_level_controller.h"

namespace burrow {

// The nodes of one crab entry: a lone crab is its own middle; a trio adds the side crabs.
enum class CrabNode { middle, left_side, right_side };

// Whether `node` shows the lane: every lone crab does; a trio shows it once, on the crab at
// the end its lane leads to (on the middle one for a lane across its row, which a level
// file never gives it).
bool crab_node_marks_lane(CrabNode node, bool trio, rules::Direction lane);

class CrabLevelController : public RingLevelController {
 public:
  using RingLevelController::RingLevelController;

  // The crabs' shuttle steps, after the lose step and before the turn's record.
  engine::Task crab_move();

 protected:
  engine::Task after_move() override { return crab_move(); }
  double end_of_turn_pause() const override { return level().timings.end_of_turn_pause; }
  void stop_other_pieces() override;
  void place_other_pieces() override;

 private:
  // Each node of crab entry `index` with which node it is and where it stands when the
  // middle one is on `cell`.
  template <class Visit>
  void for_each_crab_node(std::size_t index, rules::Cell cell, Visit&& visit) const;
  // Entry `index` is a trio's middle crab.
  bool trio(std::size_t index) const { return state().crab_trio && index == 0; }
};

}  // namespace burrow

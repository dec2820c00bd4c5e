#pragma once
// The ring variant: water between the ground, swim rings as landing cells, and the paddle:
// a rabbit on a ring on water rides it one cell into open water. The rules decide every
// paddle; this drives the rabbit and its ring and puts the rings back on undo and restart.
#include "CODE/level/level_controller.h"

namespace burrow {

class RingLevelController : public LevelController {
 public:
  using LevelController::LevelController;

 protected:
  // The move is started and not waited for: it gives input back itself.
  bool pass_waits_for_move() const override { return false; }
  bool lose_writes_label() const override { return false; }
  engine::Task paddle_move(const rules::MoveStart& move, const rules::LandResult& land) override;
  void stop_other_pieces() override;
  void place_other_pieces() override;
};

}  // namespace burrow

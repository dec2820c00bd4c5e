#pragma once
// The lily variant: after every move the pads drift one cell with their riders and take
// a rotator's direction. The drift is the after-move phase: it records the turn and
// gives input back after the end-of-turn pause.
#include "CODE/level/wood_level_controller.h"

namespace burrow {

class LilyLevelController : public WoodLevelController {
 public:
  using WoodLevelController::WoodLevelController;

  static constexpr double DRIFT_WAIT = 0.05;
  static constexpr double END_OF_TURN_PAUSE = 0.3;

  engine::Task lily_move();

 protected:
  bool has_after_move() const override { return true; }
  engine::Task after_move() override { return lily_move(); }
  void stop_other_pieces() override;
  void place_other_pieces() override;
};

}  // namespace burrow

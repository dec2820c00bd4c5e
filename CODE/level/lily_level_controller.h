#pragma once
// The lily variant: after every move the pads drift one cell with their riders and take
// a rotator's direction. The drift is the after-move phase; the base then records the
// turn and gives input back after the end-of-turn pause.
#include "CODE/level/wood_level_controller.h"

namespace burrow {

class LilyLevelController : public WoodLevelController {
 public:
  using WoodLevelController::WoodLevelController;

  static constexpr double DRIFT_WAIT = 0.05;
  static constexpr double END_OF_TURN_PAUSE = 0.3;

  // The drift: after DRIFT_WAIT every pad steps, and the pads and their riders are sent
  // on their way; they travel by themselves.
  engine::Task lily_move();

 protected:
  engine::Task after_move() override { return lily_move(); }
  double end_of_turn_pause() const override { return END_OF_TURN_PAUSE; }
  void stop_other_pieces() override;
  void place_other_pieces() override;
};

}  // namespace burrow

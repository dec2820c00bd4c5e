#pragma once
// The wood variant: logs that roll under a departing piece and carry their riders, and
// squirrels that move like rabbits but never score. The rules decide every roll; this
// drives the log and its riders and puts them back on undo and restart.
#include "CODE/level/level_controller.h"

namespace burrow {

class WoodLevelController : public LevelController {
 public:
  using LevelController::LevelController;

 protected:
  // The move is started and not waited for: it gives input back itself.
  bool pass_waits_for_move() const override { return false; }
  bool lose_writes_label() const override { return false; }
  void show_depart(const rules::DepartResult& depart) override;
  void stop_other_pieces() override;
  void place_other_pieces() override;

  // Riders of a carry (a log's roll, a pad's drift) are told to ride onto their new cells.
  void send_riders(const std::vector<rules::RiderMove>& riders, rules::Direction direction);
  // Where a log's node sits over `cells`: their common column or row centre.
  engine::Vec2 log_position(const engine::Node2D& log, const rules::WoodEntry& entry) const;
  void place_squirrels();
  void place_logs();
};

}  // namespace burrow

#pragma once
// The crab: a moving obstacle that walks sideways along its lane. It faces one way for
// good; `slide_direction` is the lane's sense, written by the level. Beside it, on the sand,
// its lane mark (child "Lane_Mark") points the way `slide_direction` says, so a player sees
// where it walks next; the mark is hidden while it walks and wherever the level says so.
#include <memory>
#include <string>

#include "CODE/pieces/board_piece.h"

namespace burrow::pieces {

// The mark lies on the ground: over the sand and the sea, under the hole and every piece,
// so it never hides one.
constexpr int Z_LANE_MARK = -1;
// From the crab's centre along its lane, clear of the crab so no claw covers it, in the near
// half of the next cell: sideways past the claws, up and down past the shell.
constexpr float LANE_MARK_SIDE_DISTANCE = 26.0f;
constexpr float LANE_MARK_END_DISTANCE = 24.0f;
// Sideways the mark sits level with the shell, which is drawn a little low in the cell.
constexpr float LANE_MARK_SHELL_Y = 3.0f;

class crab : public BoardPiece {
 public:
  explicit crab(std::string name);

  // Written by the level: this crab shows its lane. A trio shows it once, at the end of
  // the row that leads.
  bool lane_mark = true;

  // The walk of `jump_length` cells to `new_coords`: at once, no wind-up, 0.32 s long,
  // with its scuttle (`Audio_Walk`).
  void slide_start(int jump_length, engine::Vec2 new_coords);

  engine::AnimatedSprite* lane_sprite() const { return lane_sprite_; }

  void ready() override;
  void process(double delta) override;

 protected:
  // A crab only walks; `move` is never its own.
  bool jump_travel_runs() const override { return false; }
  bool slide_travel_runs() const override { return slide; }
  void on_slide_arrived() override;

 private:
  // The mark shows what the fields say now; an unknown lane word shows none.
  void show_lane();

  engine::AnimatedSprite* lane_sprite_;
};

std::unique_ptr<crab> make_crab(std::string name, engine::Vec2 cell_centre, std::string direction,
                                std::string lane);

}  // namespace burrow::pieces

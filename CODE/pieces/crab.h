#pragma once
// The crab: a moving obstacle that walks sideways along its lane. It faces one way for
// good; `slide_direction` is the lane's sense, written by the level.
#include <memory>
#include <string>

#include "CODE/pieces/board_piece.h"

namespace burrow::pieces {

class crab : public BoardPiece {
 public:
  explicit crab(std::string name);

  // The walk of `jump_length` cells to `new_coords`: at once, no wind-up, 0.32 s long.
  void slide_start(int jump_length, engine::Vec2 new_coords);

 protected:
  // A crab only walks; `move` is never its own.
  bool jump_travel_runs() const override { return false; }
  bool slide_travel_runs() const override { return slide; }
  void on_slide_arrived() override;
};

std::unique_ptr<crab> make_crab(std::string name, engine::Vec2 cell_centre, std::string direction,
                                std::string lane);

}  // namespace burrow::pieces

#pragma once
// The squirrel: moved like a rabbit, but it never scores, never cries and only the end of
// its own next jump gives it back its hover reactions.
#include <memory>
#include <string>

#include "CODE/pieces/jumping_piece.h"

namespace burrow::pieces {

class squirell : public JumpingPiece {
 public:
  explicit squirell(std::string name);

  // The ride on a carrier one cell toward `travel_direction`.
  void slide_start(const std::string& travel_direction, engine::Vec2 goal);
  // The ice slide: at once, along the facing, at 50 * (slide_length + 1) pixels per second.
  void snow_slide(int slide_length, engine::Vec2 new_coords);

 protected:
  bool jump_travel_runs() const override { return move && !slide; }
  void on_slide_frame() override;
};

std::unique_ptr<squirell> make_squirell(std::string name, engine::Vec2 cell_centre,
                                        std::string direction);

}  // namespace burrow::pieces

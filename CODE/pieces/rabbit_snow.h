#pragma once
// The snow world's rabbit: a rabbit that may start snowed in, slides on when it lands on
// ice (its slide_start), and rides a log through wood_slide.
#include <memory>
#include <string>

#include "CODE/pieces/rabbit.h"

namespace burrow::pieces {

constexpr int SNOW_FREE_SOUNDS = 2;

class rabbit_snow : public rabbit {
 public:
  explicit rabbit_snow(std::string name);

  // Snowed in: the snowed-in look, no hover reactions. Writing it shows nothing until the
  // next redraw(); the piece clears it when its freeing animation ends.
  bool snow = false;

  // The ice slide: at once, along the facing, at 50 * (slide_length + 1) pixels per second.
  void slide_start(int slide_length, engine::Vec2 new_coords);
  // The ride on a rolling log (the rabbit's ride; it also ends a jump travel when it starts).
  void wood_slide(const std::string& travel_direction, engine::Vec2 goal);
  // Breaks free of the snow: sound and "snow_free_<direction>" now; free at its end.
  void snow_free();

 protected:
  std::string standing_stem() const override { return snow ? "snow_idle" : "idle"; }
  bool jump_travel_runs() const override { return move && !slide; }
  bool hover_reacts() const override { return !snow; }
  bool ride_ends_jump_travel() const override { return true; }
  void on_animation_finished(const std::string& animation) override;
};

std::unique_ptr<rabbit_snow> make_rabbit_snow(std::string name, engine::Vec2 cell_centre,
                                              std::string direction, bool snow);

}  // namespace burrow::pieces

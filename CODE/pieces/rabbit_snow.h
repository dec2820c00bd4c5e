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

  // Snowed in: the snowed-in look, no hover reactions. The level writes it from its record
  // (at the start, on undo and restart); writing it shows nothing until the next redraw().
  bool snow = false;

  // The ice slide: at once, along the facing, at 50 * (slide_length + 1) pixels per second.
  void slide_start(int slide_length, engine::Vec2 new_coords);
  // The ride on a rolling log (the rabbit's ride; it also ends a jump travel when it starts).
  void wood_slide(const std::string& travel_direction, engine::Vec2 goal);
  // Breaks free of the snow: free at once (`snow` false, as the level's record now says),
  // then the sound and "snow_free_<direction>", which only shows it; its end gives the
  // hover back and shows the standing look.
  void snow_free();
  // A freeing still showing is over: the look of the piece's state instead.
  void redraw() override;

 protected:
  std::string standing_stem() const override { return snow ? "snow_idle" : "idle"; }
  bool jump_travel_runs() const override { return move && !slide; }
  bool hover_reacts() const override { return !snow; }
  bool ride_ends_jump_travel() const override { return true; }
  void on_animation_finished(const std::string& animation) override;

 private:
  bool freeing_shows() const;
};

std::unique_ptr<rabbit_snow> make_rabbit_snow(std::string name, engine::Vec2 cell_centre,
                                              std::string direction, bool snow);

}  // namespace burrow::pieces

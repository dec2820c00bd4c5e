#pragma once
// A rolling log: an animated sprite that rolls one cell across its length when told,
// carrying its riders. The two log classes differ only in the axis they travel on.
#include <memory>
#include <string>

#include "CODE/pieces/carrier_piece.h"
#include "engine/animated_sprite.h"
#include "engine/random.h"

namespace burrow::pieces {

// How a log lies: "vertical" (along y, rolls left or right) or "horizontal" (along x,
// rolls up or down).
enum class WoodAxis { vertical, horizontal };

class WoodLog : public CarrierPiece<engine::AnimatedSprite> {
 public:
  std::string roll_direction = "right";

  // Roll toward `direction` to `next_position` (whole pixels, one cell on): after the ride
  // delay "roll" plays, the travel starts and the roll sound plays. A direction off the
  // log's axis plays "roll" and the sound but moves nothing.
  void roll(const std::string& direction, engine::Vec2 next_position);
  // Audio_roll at a pitch drawn from 0.8 to 1.0.
  void roll_sound();

  WoodAxis axis() const { return axis_; }
  bool travels_toward(const std::string& direction) const;
  engine::RandomNumberGenerator& rng() { return rng_; }

  void process(double delta) override;

 protected:
  WoodLog(std::string name, WoodAxis axis, int cells);

 private:
  WoodAxis axis_;
  engine::RandomNumberGenerator rng_;
};

// A log of `cells` cells lying along `axis` (a wood_vertical or a wood_horisontal), whose
// position is its first cell's centre.
std::unique_ptr<WoodLog> make_wood_log(std::string name, engine::Vec2 first_cell_centre,
                                       WoodAxis axis, int cells);

// The sheet of a log `cells` long: "wood_horisontal", "wood_horisontal_3", ...
std::string log_sheet(WoodAxis axis, int cells);

}  // namespace burrow::pieces

#pragma once
// The floating carrier: lily pads, and through the same interface swim rings and moon
// platforms. It drifts one cell when told and carries whatever stands on it. A swim ring
// also has a child "Front", its near half drawn over a rabbit sitting in it.
#include <memory>
#include <string>

#include "CODE/pieces/carrier_piece.h"
#include "engine/animated_sprite.h"
#include "engine/area.h"
#include "engine/audio.h"
#include "engine/random.h"

namespace burrow::pieces {

enum class CarrierLook { lily, swim_ring, platform };

class lily : public CarrierPiece<engine::Area2D> {
 public:
  explicit lily(std::string name, CarrierLook look = CarrierLook::lily);

  std::string slide_direction = "right";

  // Drift to `next_position` (the neighbouring cell's centre) toward `direction`: after the
  // ride delay it travels, and the scene's shared Audio_lily (on its grandparent) plays.
  void slide(const std::string& direction, engine::Vec2 next_position);

  // Its picture; a platform's shows "default" while the energy is on and "stop" while off.
  engine::AnimatedSprite* sprite() const { return sprite_; }
  engine::RandomNumberGenerator& rng() { return rng_; }

  void process(double delta) override { carry_step(slide_direction, delta); }

 private:
  void carry_sound();
  engine::AnimatedSprite* sprite_;
  engine::RandomNumberGenerator rng_;
};

std::string carrier_sheet(CarrierLook look);

std::unique_ptr<lily> make_lily(std::string name, engine::Vec2 cell_centre,
                                CarrierLook look = CarrierLook::lily);
// The sound player every carrier of a scene shares; it belongs on their grandparent.
std::unique_ptr<engine::AudioStreamPlayer> make_lily_sound();

}  // namespace burrow::pieces

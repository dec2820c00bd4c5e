#pragma once
// `cursor`: the on-screen pointer. It shows where the pointer is, plays the click sound on
// every "click", and while the player uses a gamepad it moves the system pointer with the
// stick. Its overlap area (group "cursor") is what the pieces test for hover.
#include "CODE/core/global.h"
#include "CODE/core/input_manager.h"
#include "engine/animated_sprite.h"
#include "engine/area.h"
#include "engine/audio.h"
#include "engine/random.h"

namespace burrow {

class cursor : public engine::AnimatedSprite {
 public:
  // Pixels per second at full stick deflection.
  static constexpr double MOUSE_SPEED = 450.0;

  cursor(const Global& global, const InputManager& input_manager);

  void ready() override;
  void process(double delta) override;
  // The pointer never holds up "run until idle", whatever its sprite plays.
  bool is_busy() const override { return false; }

  // Where the stick takes the pointer this frame: from + v * MOUSE_SPEED * delta, each
  // coordinate rounded to the nearest whole pixel, halves away from zero.
  static engine::Vec2 stick_target(engine::Vec2 from, engine::Vec2 v, double delta);

  engine::AudioStreamPlayer* click_sound() const { return click_sound_; }
  engine::Area2D* area() const { return area_; }

 private:
  const Global& global_;
  const InputManager& input_manager_;
  engine::RandomNumberGenerator rng_;
  engine::AudioStreamPlayer* click_sound_ = nullptr;
  engine::Area2D* area_ = nullptr;
};

}  // namespace burrow

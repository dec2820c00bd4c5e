/*
 * Builds the pointer's click sound and hover area, then each frame places the sprite at the mouse
 * position, plays the click and, in gamepad mode, warps the system pointer by the stick. The stick
 * does not move the sprite directly: process() reads the mouse position back, so the pointer's
 * place has a single source.
 */
#include "CODE/core/cursor.h"

#include <cmath>

#include "engine/scene_tree.h"

namespace burrow {

cursor::cursor(const Global& global, const InputManager& input_manager)
    : engine::AnimatedSprite("cursor"), global_(global), input_manager_(input_manager) {
  click_sound_ = add<engine::AudioStreamPlayer>("Audio_Click");
  click_sound_->bus = "SFX";
  area_ = add<engine::Area2D>("Cursor_area");
  area_->extents = {2, 2};
  area_->add_to_group("cursor");
}

void cursor::ready() {
  engine::AnimatedSprite::ready();
  load_sprite_frames("assets/ui/cursor.json");
  play("default");
  click_sound_->stream = engine::load_sound("assets/sounds/click.wav");
  // The phone build has no pointer to show; the node still runs (sound, stick).
  if (global_.Mobile_build) hide();
}

void cursor::process(double delta) {
  engine::AnimatedSprite::process(delta);
  engine::Input& input = tree()->input();
  position = input.mouse_position();
  if (input.is_action_just_pressed("click")) {
    // A random pitch between 0.9 and 1.1 keeps repeated clicks from sounding identical.
    click_sound_->pitch_scale = rng_.randf_range(0.9f, 1.1f);
    click_sound_->play();
  }
  if (input_manager_.current_input_device != InputDevice::GAMEPAD) return;
  const engine::Vec2 from = input.mouse_position();
  const engine::Vec2 v =
      input.get_vector("cursor_left", "cursor_right", "cursor_up", "cursor_down");
  const engine::Vec2 to = stick_target(from, v, delta);
  // The sprite follows in the next frame, when the warp has been reported.
  if (to != from) input.warp_mouse(to);
}

engine::Vec2 cursor::stick_target(engine::Vec2 from, engine::Vec2 v, double delta) {
  auto step = [&](float p, float d) {
    // At full deflection and a delta of 0.016 the step is 450 * 0.016 = 7.2, so 100 becomes 107.
    // The sum is done in double and narrowed only after rounding.
    return static_cast<float>(
        std::round(static_cast<double>(p) + static_cast<double>(d) * MOUSE_SPEED * delta));
  };
  return {step(from.x, v.x), step(from.y, v.y)};
}

}  // namespace burrow

/*
 * Each animation's end starts one coroutine, and playing "backwards" brings the notification round
 * again for the second. Sprite and title are looked up after the waits, so no node pointer is held
 * across a suspension; without a title, `move_forward` still fires.
 */
#include "CODE/world_map/intro.h"

#include "CODE/core/global.h"
#include "CODE/world_map/map_services.h"
#include "engine/animated_sprite.h"

namespace burrow {

void Intro::_on_intro_sprite_animation_finished() {
  if (map_global().intro) return;
  auto* sprite = get<engine::AnimatedSprite>("Intro_sprite");
  if (!sprite) return;
  if (sprite->animation() == "default") {
    start(after_default());
  } else if (sprite->animation() == "backwards") {
    start(after_backwards());
  }
}

engine::Task Intro::after_default() {
  co_await engine::wait(DEFAULT_PAUSE);
  if (auto* sprite = get<engine::AnimatedSprite>("Intro_sprite")) sprite->play("backwards");
}

engine::Task Intro::after_backwards() {
  co_await engine::wait(TITLE_DELAY);
  if (auto* title = get<engine::Node2D>("Game_name")) title->show();
  co_await engine::wait(TITLE_PAUSE);
  move_forward.emit();
}

}  // namespace burrow

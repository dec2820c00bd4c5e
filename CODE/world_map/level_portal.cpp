#include "CODE/world_map/level_portal.h"

#include "CODE/core/console.h"

#include "engine/input.h"
#include "engine/node2d.h"
#include "engine/scene_tree.h"

namespace burrow {

bool level_portal::lock_shown() const {
  auto* lock = get<engine::Node2D>("Cloud/lock");
  return lock && lock->visible();
}

void level_portal::process(double delta) {
  // Entered while locked (the pointer came onto it during the opening): it takes the focus
  // once it opens, without waiting for the pointer to leave and come back.
  if (!focus && !locked && has_pointer()) _on_mouse_entered();
  if (focus && tree()->input().is_action_just_pressed("click") && !locked && !lock_shown()) {
    open_level.emit(level_scene);
  }
  auto* rotator = get<engine::Node2D>("Rotator");
  if (!rotator) return;
  if (focus) {
    rotator->show();
    rotator->rotation += static_cast<float>(delta);
  } else {
    rotator->hide();
    rotator->rotation = 0.0f;
  }
}

void level_portal::_on_mouse_entered() {
  if (locked) return;
  focus = true;
  console_print("focus: true");
}

void level_portal::_on_mouse_exited() {
  if (locked) return;
  focus = false;
  console_print("focus: false");
}

}  // namespace burrow

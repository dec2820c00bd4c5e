// The controller's side of the HUD: hover highlights, the hint switch and the phone look.
#include "CODE/core/console.h"

#include "CODE/level/level_controller.h"
#include "CODE/level/level_services.h"

namespace burrow {

namespace {

void set_shown(engine::Node2D* node, bool shown) {
  if (node) node->set_visible(shown);
}

}  // namespace

void LevelController::_on_button_restart_mouse_entered() { set_shown(nodes_.hud->restart_parts.white, true); }
void LevelController::_on_button_restart_mouse_exited() { set_shown(nodes_.hud->restart_parts.white, false); }
void LevelController::_on_button_undo_mouse_entered() { set_shown(nodes_.hud->undo_parts.white, true); }
void LevelController::_on_button_undo_mouse_exited() { set_shown(nodes_.hud->undo_parts.white, false); }
void LevelController::_on_button_home_mouse_entered() { set_shown(nodes_.hud->home_parts.white, true); }
void LevelController::_on_button_home_mouse_exited() { set_shown(nodes_.hud->home_parts.white, false); }

namespace {

// Pad hints for a gamepad, key hints for keyboard and mouse. On Restart and Undo the key
// hint's label is switched, on Home the key hint itself.
void show_device_hints(LevelHud* hud, bool gamepad) {
  if (!hud) return;
  for (HudButtonParts* parts : {&hud->restart_parts, &hud->undo_parts, &hud->home_parts}) {
    set_shown(parts->pad_hints, gamepad);
  }
  set_shown(hud->restart_parts.key_hint_label, !gamepad);
  set_shown(hud->undo_parts.key_hint_label, !gamepad);
  set_shown(hud->home_parts.key_hint, !gamepad);
}

}  // namespace

void LevelController::hot_switch_keyboard_mouse() {
  console_print("замена на клава-мышь");
  show_device_hints(nodes_.hud, false);
}

void LevelController::hot_switch_gamepad() {
  console_print("замена на gamepad");
  show_device_hints(nodes_.hud, true);
}

// The device signals come only on a switch, and a pad's clicks (injected) switch nothing,
// so a level starts on the hints of the device in use rather than on the key hints.
void LevelController::show_current_device_hints() {
  show_device_hints(nodes_.hud, level_services::gamepad_in_use());
}

void LevelController::apply_mobile_look() {
  if (!level_services::mobile_build() || !nodes_.hud) return;
  for (HudButtonParts* parts : {&nodes_.hud->restart_parts, &nodes_.hud->undo_parts, &nodes_.hud->home_parts}) {
    set_shown(parts->key_hint, false);
    // Still shown and hidden by the hover handlers, so still arming; just never seen.
    if (parts->white) parts->white->modulate = engine::Color{1, 1, 1, 0};
  }
}

}  // namespace burrow

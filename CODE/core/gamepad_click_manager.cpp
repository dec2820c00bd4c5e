#include "CODE/core/gamepad_click_manager.h"

#include "engine/input.h"
#include "engine/scene_tree.h"

namespace burrow {

gamepad_click_manager::gamepad_click_manager() : engine::Node("gamepad_click_manager") {}

void gamepad_click_manager::process(double /*delta*/) {
  recorded_position = tree()->input().mouse_position();
  handle_gamepad_clicks();
}

void gamepad_click_manager::handle_gamepad_clicks() {
  engine::Input& input = tree()->input();
  if (!input.is_action_just_pressed("click")) return;
  // A press let go within its frame is over already; since our left button is bound to
  // "click" too, pressing it now would be a second click (and our own press would come
  // back as just pressed next frame, clicking forever).
  if (!input.is_action_pressed("click")) return;
  input.inject_mouse_button(engine::MouseButton::Left, true, recorded_position);
  start(release_next_frame(recorded_position));
}

engine::Task gamepad_click_manager::release_next_frame(engine::Vec2 at) {
  co_await engine::next_frame();
  tree()->input().inject_mouse_button(engine::MouseButton::Left, false, at);
}

}  // namespace burrow

#pragma once
// `gamepad_click_manager`: turns every press of "click" (pad, keyboard or mouse) into a
// left mouse-button press at the pointer and its release one frame later, so whatever
// answers the mouse answers the pad's click too. A press already let go when the frame
// runs is not repeated: that would be a second click.
#include "engine/math.h"
#include "engine/node.h"
#include "engine/task.h"

namespace burrow {

class gamepad_click_manager : public engine::Node {
 public:
  gamepad_click_manager();

  void process(double delta) override;
  void handle_gamepad_clicks();

  // The pointer position at the start of the latest update.
  engine::Vec2 recorded_position{0, 0};

 private:
  engine::Task release_next_frame(engine::Vec2 at);
};

}  // namespace burrow

#pragma once
// A scene tree with no window and no audio device, stepped at 60 frames per second.
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

struct TreeFixture {
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};

  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(1.0 / 60.0);
  }
  void press_key(int keycode, bool pressed) {
    input.parse_event(engine::InputEvent{engine::KeyEvent{keycode, pressed, false}});
  }
  void move_pointer(engine::Vec2 p) {
    input.parse_event(engine::InputEvent{engine::MouseMotionEvent{p, {0, 0}, false}});
  }
};

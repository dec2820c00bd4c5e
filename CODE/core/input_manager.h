#pragma once
// `InputManager`: which device the player uses now, keyboard and mouse or a gamepad, and
// a signal whenever that changes, so levels can swap their key and pad hints.
//
// Only real input counts: the click injector's own mouse-button events and the pointer
// moves the gamepad cursor makes (both marked by the engine) change nothing, and a stick
// resting inside its dead zone is not "using the pad".
#include "engine/input.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace burrow {

enum class InputDevice { KEYBOARD_MOUSE, GAMEPAD };

class InputManager : public engine::Node {
 public:
  // Stick travel below this (the cursor actions' dead zone) is noise, not pad input.
  static constexpr float AXIS_DEADZONE = 0.2f;

  explicit InputManager(engine::Input& input);

  InputDevice current_input_device = InputDevice::KEYBOARD_MOUSE;
  int gamepad_device_id = -1;

  engine::Signal<> input_device_changed_keyboard_mouse;
  engine::Signal<> input_device_changed_gamepad;

  // The platform's pad connection report.
  void _on_joy_connection_changed(int device_id, bool connected);
  // Classifies one input event; the event goes on to the game untouched.
  void on_input_event(const engine::InputEvent& event);

 private:
  bool is_real_keyboard_or_mouse(const engine::InputEvent& event) const;
  bool is_pad_input(const engine::InputEvent& event) const;
  void switch_to(InputDevice device);
};

}  // namespace burrow

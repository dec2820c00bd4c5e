/*
 * Tracks the active input device from two signals of engine::Input: pad connection reports and
 * input events. Events are classified by is_real_keyboard_or_mouse and is_pad_input, and switch_to
 * emits a signal only on an actual change. gamepad_device_id, -1 while no pad is known, gates the
 * pad events.
 */
#include "CODE/core/input_manager.h"

#include <cmath>
#include <string>

#include "CODE/core/console.h"

namespace burrow {

InputManager::InputManager(engine::Input& input) : engine::Node("InputManager") {
  input.joy_connection_changed.connect(
      *this, [this](int id, bool on) { _on_joy_connection_changed(id, on); });
  input.event_received.connect(*this, [this](const engine::InputEvent& e) { on_input_event(e); });
}

void InputManager::_on_joy_connection_changed(int device_id, bool connected) {
  if (connected) {
    console_print("Gamepad connected: " + std::to_string(device_id));
    gamepad_device_id = device_id;
    current_input_device = InputDevice::GAMEPAD;
    // Signalled even when the pad was already in use: the levels show their pad hints again.
    input_device_changed_gamepad.emit();
    return;
  }
  console_print("Gamepad disconnected: " + std::to_string(device_id));
  // Only the remembered pad's removal changes the state. With pads 0 and then 1 connected the id
  // is 1, so unplugging 0 just prints its line.
  if (device_id != gamepad_device_id) return;
  gamepad_device_id = -1;
  current_input_device = InputDevice::KEYBOARD_MOUSE;
  input_device_changed_keyboard_mouse.emit();
}

void InputManager::on_input_event(const engine::InputEvent& event) {
  if (is_real_keyboard_or_mouse(event)) {
    switch_to(InputDevice::KEYBOARD_MOUSE);
  } else if (is_pad_input(event) && gamepad_device_id != -1) {
    // Any pad counts once one is known; the event's pad id is not compared.
    switch_to(InputDevice::GAMEPAD);
  }
}

bool InputManager::is_real_keyboard_or_mouse(const engine::InputEvent& event) const {
  if (event.as<engine::KeyEvent>()) return true;
  // A gamepad click comes back as an injected left button; counting it would flip the hints to the
  // keyboard on a pad click.
  if (auto* button = event.as<engine::MouseButtonEvent>()) return !button->injected;
  if (auto* motion = event.as<engine::MouseMotionEvent>()) return !motion->from_warp;
  return false;
}

bool InputManager::is_pad_input(const engine::InputEvent& event) const {
  if (event.as<engine::JoyButtonEvent>()) return true;
  // fabs makes both stick directions count: -0.5 passes, while 0.1 and -0.1 do not.
  if (auto* axis = event.as<engine::JoyAxisEvent>()) return std::fabs(axis->value) >= AXIS_DEADZONE;
  return false;
}

void InputManager::switch_to(InputDevice device) {
  if (current_input_device == device) return;
  // Updated before the signal, so a listener that reads the field sees the new device.
  current_input_device = device;
  if (device == InputDevice::GAMEPAD) {
    input_device_changed_gamepad.emit();
  } else {
    input_device_changed_keyboard_mouse.emit();
  }
}

}  // namespace burrow

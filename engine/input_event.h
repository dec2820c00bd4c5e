#pragma once
// Raw input events as every backend delivers them. Positions are in logical view pixels.
#include <string>
#include <variant>

#include "engine/math.h"

namespace engine {

enum class MouseButton { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };

struct KeyEvent {
  int keycode = 0;   // SDL keycode (SDLK_*)
  bool pressed = false;
  bool echo = false;  // key repeat
};

struct MouseButtonEvent {
  MouseButton button = MouseButton::Left;
  bool pressed = false;
  Vec2 position{0, 0};
  bool injected = false;  // made by the game (gamepad click injection), not by a mouse
};

struct MouseMotionEvent {
  Vec2 position{0, 0};
  Vec2 relative{0, 0};
  bool from_warp = false;  // caused by a pointer warp (the gamepad cursor), not by a mouse
};

struct JoyButtonEvent {
  int device = 0;
  int button = 0;  // SDL_GameControllerButton
  bool pressed = false;
};

struct JoyAxisEvent {
  int device = 0;
  int axis = 0;       // SDL_GameControllerAxis
  float value = 0.0f;  // -1..1
};

struct InputEvent {
  std::variant<KeyEvent, MouseButtonEvent, MouseMotionEvent, JoyButtonEvent, JoyAxisEvent> data;

  template <class T>
  const T* as() const { return std::get_if<T>(&data); }
  bool is_keyboard_or_mouse() const {
    return as<KeyEvent>() || as<MouseButtonEvent>() || as<MouseMotionEvent>();
  }
  bool is_gamepad() const { return as<JoyButtonEvent>() || as<JoyAxisEvent>(); }
};

}  // namespace engine

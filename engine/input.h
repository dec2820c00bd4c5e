#pragma once
// Named input actions over keys, mouse buttons and gamepad buttons and axes.
//
// "Just pressed" is true in exactly one process frame and one physics step per press:
// per-frame pollers (the level's input loop) and fixed-rate pollers (buttons) each see
// a press once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input_event.h"
#include "engine/math.h"
#include "engine/signal.h"

namespace engine {

struct ActionBinding {
  enum class Kind { Key, MouseButton, JoyButton, JoyAxis } kind = Kind::Key;
  int code = 0;       // keycode, mouse button, SDL controller button or axis
  int axis_sign = 0;  // JoyAxis: +1 or -1
};

struct Action {
  std::string name;
  float deadzone = 0.5f;
  std::vector<ActionBinding> bindings;
};

class Input {
 public:
  // Loads the action map; on failure prints why (naming the file) and keeps what it had.
  bool load_action_map(const std::string& path);
  void add_action(Action action);
  bool has_action(const std::string& name) const { return actions_.contains(name); }

  // The frame counters tell which step is asking (set by the scene tree).
  void set_frame(std::uint64_t process_frame, std::uint64_t physics_frame, bool in_physics);

  // Feeds one event: updates actions and the pointer, then tells every watcher.
  void parse_event(const InputEvent& event);
  // Makes a mouse-button event that reaches the game like a real one, marked injected.
  void inject_mouse_button(MouseButton button, bool pressed, Vec2 position);

  bool is_action_pressed(const std::string& action) const;
  bool is_action_just_pressed(const std::string& action) const;
  bool is_action_just_released(const std::string& action) const;
  float get_action_strength(const std::string& action) const;
  // Stick vector from four actions, length at most 1.
  Vec2 get_vector(const std::string& neg_x, const std::string& pos_x, const std::string& neg_y,
                  const std::string& pos_y) const;

  Vec2 mouse_position() const { return mouse_position_; }
  // The view was placed anew under a resting pointer (a view of another size, a resized
  // window): the pointer's view position is now `position`. Not a move, so nothing is told.
  void pointer_reframed(Vec2 position) { mouse_position_ = position; }
  // Moves the pointer; the backend reports the move as a motion event marked from_warp.
  void warp_mouse(Vec2 position);
  void set_mouse_visible(bool visible);
  bool mouse_visible() const { return mouse_visible_; }

  // Every raw event, in arrival order (services that watch all input).
  Signal<const InputEvent&> event_received;
  // A gamepad was connected (true) or disconnected (false).
  Signal<int, bool> joy_connection_changed;
  std::vector<int> connected_joypads() const { return joypads_; }
  void joypad_connected(int device, bool connected);

  // Backend hooks (set by the platform): where warps and pointer visibility go.
  std::function<void(Vec2)> on_warp;
  std::function<void(bool)> on_mouse_visibility;

 private:
  struct State {
    float strength = 0.0f;
    bool pressed = false;
    std::uint64_t pressed_process = 0, pressed_physics = 0;
    std::uint64_t released_process = 0, released_physics = 0;
    std::map<int, float> sources;  // binding index -> strength
  };
  void apply(const std::string& name, int binding_index, float strength);

  std::map<std::string, Action> actions_;
  std::map<std::string, State> states_;
  std::uint64_t process_frame_ = 0, physics_frame_ = 0;
  bool in_physics_ = false;
  Vec2 mouse_position_{0, 0};
  bool mouse_visible_ = true;
  std::vector<int> joypads_;
};

}  // namespace engine

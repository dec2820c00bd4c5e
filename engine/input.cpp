/*
 * Turns raw device events into named actions that game code can poll. Events enter through
 * parse_event, which matches them against the actions' bindings and hands a strength to apply.
 * That method keeps one strength per binding, derives pressed or released from the strongest, and
 * stamps the frame in which pollers should notice a change. The just-pressed and just-released
 * queries compare those stamps with the counters from set_frame, so the counters must advance
 * between an event and the poll.
 */
#include "engine/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/file_read.h"
#include "engine/json_text.h"

namespace engine {

namespace {

// Turns one entry of an "events" list into a binding, or returns nothing with `error` set.
// Presence and type are checked before a value is read, because the JSON library throws on a
// mismatched conversion.
std::optional<ActionBinding> parse_binding(const nlohmann::json& j, std::string& error) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    error = "a binding needs a \"type\"";
    return std::nullopt;
  }
  const std::string type = j["type"];
  ActionBinding b;
  if (type == "key") {
    if (!j.contains("key") || !j["key"].is_string()) {
      error = "a key binding needs \"key\"";
      return std::nullopt;
    }
    SDL_Keycode code = SDL_GetKeyFromName(j["key"].get<std::string>().c_str());
    if (code == SDLK_UNKNOWN) {
      error = "unknown key \"" + j["key"].get<std::string>() + "\"";
      return std::nullopt;
    }
    b.kind = ActionBinding::Kind::Key;
    b.code = static_cast<int>(code);
  } else if (type == "mouse_button") {
    if (!j.contains("button") || !j["button"].is_number_integer()) {
      error = "a mouse_button binding needs a whole \"button\"";
      return std::nullopt;
    }
    b.kind = ActionBinding::Kind::MouseButton;
    b.code = j["button"];
  } else if (type == "joy_button") {
    if (!j.contains("button") || !j["button"].is_string()) {
      error = "a joy_button binding needs \"button\"";
      return std::nullopt;
    }
    auto button = SDL_GameControllerGetButtonFromString(j["button"].get<std::string>().c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
      error = "unknown gamepad button \"" + j["button"].get<std::string>() + "\"";
      return std::nullopt;
    }
    b.kind = ActionBinding::Kind::JoyButton;
    b.code = button;
  } else if (type == "joy_axis") {
    if (!j.contains("axis") || !j["axis"].is_string() || !j.contains("sign") ||
        !j["sign"].is_number_integer()) {
      error = "a joy_axis binding needs \"axis\" and \"sign\"";
      return std::nullopt;
    }
    auto axis = SDL_GameControllerGetAxisFromString(j["axis"].get<std::string>().c_str());
    int sign = j["sign"];
    // The sign picks one half of the axis, so a stick's left and right are two bindings with the
    // same code.
    if (axis == SDL_CONTROLLER_AXIS_INVALID || (sign != 1 && sign != -1)) {
      error = "bad gamepad axis \"" + j["axis"].get<std::string>() + "\" or sign";
      return std::nullopt;
    }
    b.kind = ActionBinding::Kind::JoyAxis;
    b.code = axis;
    b.axis_sign = sign;
  } else {
    error = "unknown binding type \"" + type + "\"";
    return std::nullopt;
  }
  return b;
}

}  // namespace

bool Input::load_action_map(const std::string& path) {
  std::string problem;
  const auto text = read_file(path, &problem);
  if (!text) {
    std::fprintf(stderr, "Input map %s: cannot be read: %s\n", path.c_str(), problem.c_str());
    return false;
  }
  auto j = parse_json_text(*text);
  if (j.is_discarded() || !j.is_object() || !j.contains("actions") || !j["actions"].is_object()) {
    std::fprintf(stderr, "Input map %s: not a JSON object with \"actions\"\n", path.c_str());
    return false;
  }
  // Collected here first, so an error in a later action leaves the current map untouched.
  std::vector<Action> loaded;
  for (auto& [name, spec] : j["actions"].items()) {
    Action action;
    action.name = name;
    if (!spec.is_object() || !spec.contains("events") || !spec["events"].is_array()) {
      std::fprintf(stderr, "Input map %s: action \"%s\" needs an \"events\" list\n", path.c_str(),
                   name.c_str());
      return false;
    }
    if (spec.contains("deadzone")) {
      if (!spec["deadzone"].is_number()) {
        std::fprintf(stderr, "Input map %s: action \"%s\": \"deadzone\" is not a number\n",
                     path.c_str(), name.c_str());
        return false;
      }
      // Clamped to the range strengths can have: a deadzone of 1.5 becomes 1, which a fully pushed
      // stick or a key still reaches.
      action.deadzone = std::clamp(spec["deadzone"].get<float>(), 0.0f, 1.0f);
    }
    for (const auto& event : spec["events"]) {
      std::string error;
      auto binding = parse_binding(event, error);
      if (!binding) {
        std::fprintf(stderr, "Input map %s: action \"%s\": %s\n", path.c_str(), name.c_str(),
                     error.c_str());
        return false;
      }
      action.bindings.push_back(*binding);
    }
    loaded.push_back(std::move(action));
  }
  // Actions of the same name are replaced; others registered earlier stay.
  for (auto& a : loaded) add_action(std::move(a));
  return true;
}

// Replacing an action also clears its state, because held strengths are stored by index into the
// old binding list.
void Input::add_action(Action action) {
  std::string name = action.name;
  actions_[name] = std::move(action);
  states_[name] = State{};
}

void Input::set_frame(std::uint64_t process_frame, std::uint64_t physics_frame, bool in_physics) {
  process_frame_ = process_frame;
  physics_frame_ = physics_frame;
  in_physics_ = in_physics;
}

// Records the strength of one binding and works out the whole action again. With a key and a stick
// both held, releasing the key leaves the stick's entry, so the action stays pressed and no
// release is stamped.
void Input::apply(const std::string& name, int binding_index, float strength) {
  State& s = states_[name];
  const Action& action = actions_[name];
  if (strength > 0.0f) {
    s.sources[binding_index] = strength;
  } else {
    s.sources.erase(binding_index);
  }
  float strongest = 0.0f;
  for (auto& [index, value] : s.sources) strongest = std::max(strongest, value);
  // The check for an empty map matters with a deadzone of 0, where a strength of 0 would otherwise
  // count as pressed.
  const bool now = !s.sources.empty() && strongest >= action.deadzone;
  // Below the deadzone the action reads 0: with a deadzone of 0.5, a stick at 0.3 is remembered in
  // `sources` but gives no strength.
  s.strength = now ? strongest : 0.0f;
  if (now && !s.pressed) {
    s.pressed = true;
    // The next process frame and the next physics step each see this press once.
    s.pressed_process = process_frame_ + 1;
    // Stamped separately because the two counters advance at different rates. A press at process
    // frame 10 and physics step 4 is stamped 11 and 5, and step 5 sees it however many process
    // frames pass first.
    s.pressed_physics = physics_frame_ + 1;
  } else if (!now && s.pressed) {
    s.pressed = false;
    s.released_process = process_frame_ + 1;
    s.released_physics = physics_frame_ + 1;
  }
}

void Input::parse_event(const InputEvent& event) {
  // Updated before actions and watchers, so a handler that asks for the pointer gets this event's
  // position.
  if (auto* motion = event.as<MouseMotionEvent>()) mouse_position_ = motion->position;
  if (auto* button = event.as<MouseButtonEvent>()) mouse_position_ = button->position;

  for (auto& [name, action] : actions_) {
    for (std::size_t i = 0; i < action.bindings.size(); ++i) {
      const ActionBinding& b = action.bindings[i];
      const int index = static_cast<int>(i);
      using K = ActionBinding::Kind;
      if (auto* key = event.as<KeyEvent>(); key && b.kind == K::Key && key->keycode == b.code) {
        // Key repeats match here but change nothing.
        if (!key->echo) apply(name, index, key->pressed ? 1.0f : 0.0f);
      } else if (auto* mb = event.as<MouseButtonEvent>();
                 mb && b.kind == K::MouseButton && static_cast<int>(mb->button) == b.code) {
        apply(name, index, mb->pressed ? 1.0f : 0.0f);
      } else if (auto* jb = event.as<JoyButtonEvent>(); jb && b.kind == K::JoyButton && jb->button == b.code) {
        apply(name, index, jb->pressed ? 1.0f : 0.0f);
      } else if (auto* ja = event.as<JoyAxisEvent>(); ja && b.kind == K::JoyAxis && ja->axis == b.code) {
        // An axis value of -0.8 gives 0.8 to a binding with sign -1 and 0 to one with sign +1, so
        // swinging a stick across the centre releases the opposite direction.
        float v = ja->value * static_cast<float>(b.axis_sign);
        apply(name, index, v > 0.0f ? std::min(v, 1.0f) : 0.0f);
      }
    }
  }
  // Emitted last, so watchers already see the updated action states.
  event_received.emit(event);
}

void Input::inject_mouse_button(MouseButton button, bool pressed, Vec2 position) {
  parse_event(InputEvent{MouseButtonEvent{button, pressed, position, true}});
}

bool Input::is_action_pressed(const std::string& action) const {
  auto it = states_.find(action);
  return it != states_.end() && it->second.pressed;
}

// The stamp must equal the current frame of the loop that is asking. Stamp 0 means never pressed
// and is ruled out, or it would match while the counters are still 0.
bool Input::is_action_just_pressed(const std::string& action) const {
  auto it = states_.find(action);
  if (it == states_.end()) return false;
  const State& s = it->second;
  // A press and release inside one frame still counts as one press.
  return in_physics_ ? s.pressed_physics == physics_frame_ && s.pressed_physics != 0
                     : s.pressed_process == process_frame_ && s.pressed_process != 0;
}

bool Input::is_action_just_released(const std::string& action) const {
  auto it = states_.find(action);
  if (it == states_.end()) return false;
  const State& s = it->second;
  // A tap shorter than a frame carries the same frame in both stamps, so it reports a press and a
  // release together.
  return in_physics_ ? s.released_physics == physics_frame_ && s.released_physics != 0
                     : s.released_process == process_frame_ && s.released_process != 0;
}

float Input::get_action_strength(const std::string& action) const {
  auto it = states_.find(action);
  return it == states_.end() ? 0.0f : it->second.strength;
}

Vec2 Input::get_vector(const std::string& neg_x, const std::string& pos_x, const std::string& neg_y,
                       const std::string& pos_y) const {
  Vec2 v{get_action_strength(pos_x) - get_action_strength(neg_x),
         get_action_strength(pos_y) - get_action_strength(neg_y)};
  float len = v.length();
  // Only longer vectors are scaled, so gentle stick movement keeps its strength: (1, 1) becomes
  // about (0.71, 0.71), while (0.3, 0) is unchanged.
  return len > 1.0f ? v / len : v;
}

void Input::warp_mouse(Vec2 position) {
  // With a hook set, the stored position stays as it is until a motion event arrives.
  if (on_warp) {
    on_warp(position);
  } else {
    // No device: the warp arrives at once as a marked motion event.
    Vec2 from = mouse_position_;
    parse_event(InputEvent{MouseMotionEvent{position, position - from, true}});
  }
}

void Input::set_mouse_visible(bool visible) {
  mouse_visible_ = visible;
  if (on_mouse_visibility) on_mouse_visibility(visible);
}

void Input::joypad_connected(int device, bool connected) {
  auto it = std::find(joypads_.begin(), joypads_.end(), device);
  if (connected && it == joypads_.end()) joypads_.push_back(device);
  if (!connected && it != joypads_.end()) joypads_.erase(it);
  // Emitted after the list changes, so a handler reads the new one. A repeated connection adds no
  // second entry but is still announced.
  joy_connection_changed.emit(device, connected);
}

}  // namespace engine

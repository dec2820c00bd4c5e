/*
 * Forwards window mode calls to the registered control, and remembers the last mode set so that it
 * can be reported while none is registered.
 */
#include "engine/window.h"

namespace engine {

namespace {
WindowControl* active_control = nullptr;
WindowMode recorded_mode = WindowMode::Windowed;
}  // namespace

void set_window_control(WindowControl* control) { active_control = control; }

void set_window_mode(WindowMode mode) {
  recorded_mode = mode;
  if (active_control) active_control->set_window_mode(mode);
}

WindowMode window_mode() { return active_control ? active_control->window_mode() : recorded_mode; }

}  // namespace engine

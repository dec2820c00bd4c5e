#pragma once
// Window modes, reachable from game code without holding the platform: the active
// platform registers itself; with none (tests without a backend) the calls only record.
#include "engine/math.h"

namespace engine {

enum class WindowMode { Fullscreen, Maximized, Windowed };

class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual void set_window_mode(WindowMode mode) = 0;
  virtual WindowMode window_mode() const = 0;
};

// The platform that owns the window (null: none). Platforms register in their constructor.
void set_window_control(WindowControl* control);

// Fullscreen is desktop fullscreen (no video mode change); Windowed restores the window to
// its default size.
void set_window_mode(WindowMode mode);
WindowMode window_mode();

}  // namespace engine

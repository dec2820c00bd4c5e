#pragma once
// A level portal: the map's door into one level. It takes focus under the pointer, spins
// its Rotator while focused, and on a click while focused, unlocked and without its lock
// sprite hands its level scene to the map.
#include <string>

#include "engine/control.h"
#include "engine/signal.h"

namespace burrow {

class level_portal : public engine::Control {
 public:
  using engine::Control::Control;

  // The level scene this portal opens, by the scene path the game's factory builds it from.
  std::string level_scene;
  bool focus = false;
  bool locked = false;

  engine::Signal<const std::string&> open_level;

  // Pointer notifications, connected by the scene.
  void _on_mouse_entered();
  void _on_mouse_exited();

  void process(double delta) override;

 private:
  bool lock_shown() const;
};

}  // namespace burrow

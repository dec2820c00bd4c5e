#pragma once
// The opening sequence's own half: when the intro sprite's "default" ends it pauses and
// plays "backwards"; when that ends it pauses, shows the title `Game_name`, pauses again
// and signals `move_forward`, which the map answers with the hand-over. Once `Global.intro`
// is set (the opening has been seen this run) the animations' ends are ignored.
#include "engine/node2d.h"
#include "engine/signal.h"
#include "engine/task.h"

namespace burrow {

class Intro : public engine::Node2D {
 public:
  using engine::Node2D::Node2D;

  static constexpr double DEFAULT_PAUSE = 1.0;
  static constexpr double TITLE_DELAY = 0.3;
  static constexpr double TITLE_PAUSE = 1.5;

  engine::Signal<> move_forward;

  // The intro sprite's animation-finished notification, connected by the scene.
  void _on_intro_sprite_animation_finished();

 private:
  engine::Task after_default();
  engine::Task after_backwards();
};

}  // namespace burrow

#pragma once
// Decides which control is under the pointer and sends enter and leave notifications.
#include "engine/math.h"

namespace engine {

class Control;
class SceneTree;

class PointerTracker {
 public:
  explicit PointerTracker(SceneTree& tree) : tree_(tree) {}
  // The pointer moved: the topmost shown control under it becomes hovered.
  void pointer_moved(Vec2 position);
  // A scene came up under a resting pointer: what is under the pointer's last position is
  // hovered as if the pointer had just moved there. A scene calls this when it comes up for
  // the player; controls it shows later under the resting pointer still wait for a move.
  void hover_under_pointer();
  // Something was shown or hidden: a hovered control no longer shown is left at once.
  void visibility_changed();
  void control_leaving(Control* control);
  Control* hovered() const { return hovered_; }

 private:
  void set_hovered(Control* control);
  SceneTree& tree_;
  Control* hovered_ = nullptr;
};

}  // namespace engine

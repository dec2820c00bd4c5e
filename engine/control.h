#pragma once
// A rectangle that receives pointer notifications: buttons, portals, options.
//
// Rules the menus rely on: a control hidden while the pointer is over it (itself or
// through a parent or layer) gets `mouse_exited` at once; a control that comes into view
// under a resting pointer gets `mouse_entered` only when the pointer next moves, unless a
// scene entering asks the tracker to hover what is under the pointer
// (`PointerTracker::hover_under_pointer`).
#include "engine/node2d.h"

namespace engine {

enum class MouseFilter { Stop, Pass, Ignore };

class Control : public Node2D {
 public:
  using Node2D::Node2D;
  Vec2 size{0, 0};
  MouseFilter mouse_filter = MouseFilter::Stop;

  Rect2 global_rect() const;
  bool has_pointer() const { return hovered_; }

  Signal<> mouse_entered;
  Signal<> mouse_exited;

 private:
  friend class PointerTracker;
  bool hovered_ = false;
};

}  // namespace engine

/*
 * Finds the topmost control under the pointer by going through the draw list, and keeps one
 * hovered control at a time. Moves and hiding go through set_hovered(), which sends the signals.
 */
#include "engine/pointer_tracker.h"

#include <vector>

#include "engine/control.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace engine {

Rect2 Control::global_rect() const {
  if (!tree()) return Rect2{global_position(), size};
  Transform2D t = tree()->screen_transform(*this);
  return Rect2{t.origin, size * t.scale};
}

void PointerTracker::pointer_moved(Vec2 position) {
  std::vector<Node2D*> items;
  tree_.collect_draw_list(items);
  Control* top = nullptr;
  // The draw list runs back to front, so the last control under the pointer is on top.
  for (Node2D* item : items) {
    auto* control = dynamic_cast<Control*>(item);
    if (!control || control->mouse_filter == MouseFilter::Ignore) continue;
    if (control->global_rect().contains(position)) top = control;
  }
  set_hovered(top);
}

void PointerTracker::hover_under_pointer() { pointer_moved(tree_.input().mouse_position()); }

void PointerTracker::visibility_changed() {
  // Nothing takes the hidden control's place until the pointer is tested again.
  if (hovered_ && !hovered_->is_visible_in_tree()) set_hovered(nullptr);
}

// Clears the pointer without sending mouse_exited, so no reference to a departing control stays
// behind.
void PointerTracker::control_leaving(Control* control) {
  if (hovered_ == control) {
    hovered_->hovered_ = false;
    hovered_ = nullptr;
  }
}

void PointerTracker::set_hovered(Control* control) {
  if (control == hovered_) return;
  Control* old = hovered_;
  // Updated before the signals, so a handler that asks hovered() gets the new control, not the old
  // one.
  hovered_ = control;
  if (old) {
    old->hovered_ = false;
    old->mouse_exited.emit();
  }
  if (control) {
    control->hovered_ = true;
    control->mouse_entered.emit();
  }
}

}  // namespace engine

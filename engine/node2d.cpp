/*
 * Works out what an item inherits by walking up its parents on each call, with nothing cached. For
 * position, z and tint, a parent that is not a Node2D ends the walk. Visibility passes through
 * plain nodes and ends at a canvas layer, whose own flag then decides.
 */
#include "engine/node2d.h"

#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"

namespace engine {

void Node2D::set_visible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  if (tree()) tree()->visibility_changed();
}

bool Node2D::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (auto* item = dynamic_cast<const Node2D*>(n)) {
      if (!item->visible_) return false;
    } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
      // A layer hides everything under it; above a layer, visibility starts afresh.
      return layer->visible();
    }
  }
  return true;
}

Vec2 Node2D::global_position() const {
  Vec2 p = position;
  for (const Node* n = parent(); n; n = n->parent()) {
    auto* item = dynamic_cast<const Node2D*>(n);
    if (!item) break;
    // Local 3 under a parent at 10 with scale 2 becomes 10 + 3 * 2 = 16.
    p = item->position + p * item->scale;
  }
  return p;
}

void Node2D::set_global_position(Vec2 p) {
  auto* item = dynamic_cast<const Node2D*>(parent());
  if (!item) {
    position = p;
    return;
  }
  Vec2 origin = item->global_position();
  Vec2 scale{1, 1};
  for (const Node* n = item; n; n = n->parent()) {
    auto* up = dynamic_cast<const Node2D*>(n);
    if (!up) break;
    scale = scale * up->scale;
  }
  // The inverse of global_position(): target 16 under that parent gives (16 - 10) / 2 = 3. A scale
  // of 0 counts as 1 to avoid dividing by zero.
  position = {(p.x - origin.x) / (scale.x == 0 ? 1 : scale.x), (p.y - origin.y) / (scale.y == 0 ? 1 : scale.y)};
}

int Node2D::effective_z() const {
  int z = z_index;
  if (!z_as_relative) return z;
  for (const Node* n = parent(); n; n = n->parent()) {
    auto* item = dynamic_cast<const Node2D*>(n);
    if (!item) break;
    z += item->z_index;
    // The absolute ancestor's own z is still added before the walk stops: 1 under an absolute 5
    // gives 6.
    if (!item->z_as_relative) break;
  }
  return z;
}

Color Node2D::effective_modulate() const {
  Color c = modulate * self_modulate;
  for (const Node* n = parent(); n; n = n->parent()) {
    auto* item = dynamic_cast<const Node2D*>(n);
    if (!item) break;
    c = c * item->modulate;
  }
  return c;
}

void CanvasLayer::set_visible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  if (tree()) tree()->visibility_changed();
}

}  // namespace engine

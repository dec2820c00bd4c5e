#pragma once
// A node that is drawn: position, scale, draw order (z), visibility and tint.
#include "engine/math.h"
#include "engine/node.h"

namespace engine {

class Renderer;

// Where a canvas item lands on screen: screen = origin + local * scale.
struct Transform2D {
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 local) const { return origin + local * scale; }
  Transform2D then(Vec2 position, Vec2 local_scale) const {
    return {apply(position), scale * local_scale};
  }
};

class Node2D : public Node {
 public:
  using Node::Node;

  Vec2 position{0, 0};
  Vec2 scale{1, 1};
  float rotation = 0.0f;  // radians, applied to this item's own picture only
  Color modulate{};       // tints this item and its children
  Color self_modulate{};  // tints this item only

  int z_index = 0;
  bool z_as_relative = true;
  // Children draw in order of their current y (lower ones cover higher ones), then in tree
  // order; each child's subtree goes with it. z still comes first: y orders only the items
  // of equal z.
  bool y_sort_enabled = false;
  // Under a y-sorted parent: this item's children sort among its parent's children, each by
  // its y in the parent's frame, as if they stood beside this item. A group of pieces can
  // so have a node of its own and still draw row by row with the others.
  bool y_sort_into_parent = false;

  bool is_canvas_item() const override { return true; }

  bool visible() const { return visible_; }
  void set_visible(bool on);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Drawn only while it and every canvas item and layer above it are shown.
  bool is_visible_in_tree() const;

  Vec2 global_position() const;
  void set_global_position(Vec2 p);
  int effective_z() const;
  Color effective_modulate() const;  // product of modulates up the tree, times self_modulate

  // Draws this item's own picture; children are drawn by the tree in draw order.
  virtual void draw(Renderer& /*renderer*/, const Transform2D& /*at*/, Color /*tint*/) {}

 private:
  bool visible_ = true;
};

}  // namespace engine

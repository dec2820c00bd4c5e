#pragma once
// A 2D camera: the current camera decides which part of the world the view shows.
#include "engine/node2d.h"

namespace engine {

class Camera2D : public Node2D {
 public:
  using Node2D::Node2D;
  // true: the camera's position is the view's centre; false: its top-left corner.
  bool anchor_centre = true;
  Vec2 zoom{1, 1};
  void make_current();
  void enter_tree() override;
  void exit_tree() override;
  // Top-left world point shown at the view's top-left corner, for a view of `view_size`.
  Vec2 view_origin(Vec2 view_size) const;
  bool current = false;
};

}  // namespace engine

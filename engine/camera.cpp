/*
 * Keeps the scene tree's current camera in step with this node's flag, and derives the view's
 * world origin from position and zoom.
 */
#include "engine/camera.h"

#include "engine/scene_tree.h"

namespace engine {

void Camera2D::make_current() {
  current = true;
  if (tree()) tree()->set_current_camera(this);
}

void Camera2D::enter_tree() {
  if (current) tree()->set_current_camera(this);
}

void Camera2D::exit_tree() { tree()->camera_leaving(this); }

Vec2 Camera2D::view_origin(Vec2 view_size) const {
  Vec2 p = global_position();
  // At zoom 2, a view 320 wide shows 160 world units.
  Vec2 shown{view_size.x / zoom.x, view_size.y / zoom.y};
  return anchor_centre ? p - shown / 2.0f : p;
}

}  // namespace engine

#pragma once
// A backdrop that follows the camera more slowly (motion_scale < 1) or faster, and can
// repeat its children every `mirroring` pixels so a strip of clouds never runs out.
#include "engine/node2d.h"

namespace engine {

class ParallaxLayer : public Node2D {
 public:
  using Node2D::Node2D;

  Vec2 motion_scale{1, 1};  // 1: moves with the world; 0: fixed on screen
  Vec2 motion_offset{0, 0};  // where the layer sits when the camera is at the origin
  float mirroring = 0.0f;   // > 0: children repeat horizontally every this many pixels

  // Places the layer for the current camera; the renderer calls it before each frame.
  void follow_camera();
  // Draws the repeated copies of the children (the originals are drawn by the tree).
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;
};

}  // namespace engine

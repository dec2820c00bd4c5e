#pragma once
// A drawing layer above (or below) the world: its children ignore the camera.
#include "engine/math.h"
#include "engine/node.h"

namespace engine {

class CanvasLayer : public Node {
 public:
  using Node::Node;
  int layer = 1;          // layers draw in ascending order; the world itself is layer 0
  Vec2 offset{0, 0};
  bool follow_viewport = false;  // true: the camera moves it like the world

  bool visible() const { return visible_; }
  void set_visible(bool on);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }

 private:
  bool visible_ = true;
};

}  // namespace engine

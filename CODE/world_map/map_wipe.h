#pragma once
// The map camera's circle wipe, drawn from rows rather than a sheet of view-sized frames
// (which would cost a large texture and its load on every first entry). It covers the view
// except a disc around the camera whose radius is `scale.x` times the view's half diagonal,
// so its player animates "scale": "close" 1 -> 0, "open" 0 -> 1, "RESET" 1.
#include "engine/node2d.h"

namespace burrow {

class MapWipe : public engine::Node2D {
 public:
  using engine::Node2D::Node2D;
  engine::Vec2 view{1280, 720};
  engine::Color color{0.165f, 0.129f, 0.208f, 1};  // the night purple of the level wipe
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;
};

// The wipe under `parent` (the camera) with its player "AnimationPlayer"; each half takes
// 0.8 s, inside the second the hand-over gives it.
MapWipe* add_map_wipe(engine::Node& parent, engine::Vec2 view);

}  // namespace burrow

#pragma once
// The circle wipe, drawn from rows rather than from a sheet of view-sized frames: the level's
// 19 frames of 704 x 416 would be a 23 MB texture (and twice that while it loads). The view is
// covered but for a disc about its centre, with an optional rim round the disc; the spans of
// each row are those of the art generator's wipe sheet (tools/art/ui.py), pixel for pixel.
#include "engine/animated_sprite.h"
#include "engine/math.h"

namespace engine {
class Renderer;
}

namespace burrow {

struct CircleWipeLook {
  engine::Color body;
  engine::Color rim;
  double rim_width = 0;  // none: the disc's edge is the body's
};

// Covers `view` (local to `at`) but for a disc of `radius` about its centre.
void draw_circle_wipe(engine::Renderer& renderer, const engine::Transform2D& at, engine::Rect2 view,
                      double radius, const CircleWipeLook& look, engine::Color tint);

// The level's wipe "Wipe": plays the animations of assets/ui/white_circle.json (frame size,
// frame order, fps) like any sheet, and draws its frame k of n as the sheet's frame, a disc
// shrinking from beyond the corners (k = 0, open) to nothing (k = n - 1, covered) by
// smoothstep. The sheet's picture is never loaded.
class LevelWipe : public engine::AnimatedSprite {
 public:
  using engine::AnimatedSprite::AnimatedSprite;
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;
};

}  // namespace burrow

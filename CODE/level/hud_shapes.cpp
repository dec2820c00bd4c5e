/*
 * Fills a rectangle from the node's local origin, its colour multiplied by the tint.
 */
#include "CODE/level/hud_shapes.h"

#include "engine/renderer.h"

namespace burrow {

void FlatRect::draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) {
  renderer.fill_rect(engine::Rect2{{0, 0}, size_}, at, color_ * tint);
}

}  // namespace burrow

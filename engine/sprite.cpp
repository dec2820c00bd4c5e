/*
 * Turns a sprite's grid and region settings into a source rectangle and hands it, with its
 * placement, to the renderer; a colour rectangle is filled directly.
 */
#include "engine/sprite.h"

#include <algorithm>

namespace engine {

Rect2i Sprite::frame_rect(const TextureInfo& tex) const {
  Rect2i area = region_enabled ? region : Rect2i{0, 0, tex.width, tex.height};
  const int columns = std::max(hframes, 1);
  const int rows = std::max(vframes, 1);
  const int w = area.w / columns;
  const int h = area.h / rows;
  // An index outside the grid sticks to its first or last cell: with hframes 4 and vframes 2,
  // frame 9 becomes 7, column 3 of row 1.
  const int index = std::clamp(frame, 0, columns * rows - 1);
  return {area.x + (index % columns) * w, area.y + (index / columns) * h, w, h};
}

void Sprite::draw(Renderer& renderer, const Transform2D& at, Color tint) {
  if (texture.empty()) return;
  const TextureInfo& tex = renderer.texture(texture);
  const Rect2i src = frame_rect(tex);
  Vec2 size{static_cast<float>(src.w), static_cast<float>(src.h)};
  Vec2 top_left = centered ? offset - size / 2.0f : offset;
  renderer.draw_texture(tex, src, DrawSpec{top_left, size, flip_h, flip_v, rotation}, at, tint);
}

void ColorRect::draw(Renderer& renderer, const Transform2D& at, Color tint) {
  renderer.fill_rect(Rect2{{0, 0}, size}, at, color * tint);
}

}  // namespace engine

#pragma once
// A still picture: a texture, or one frame of a grid in it, or a region of it.
#include <string>

#include "engine/node2d.h"
#include "engine/renderer.h"

namespace engine {

class Sprite : public Node2D {
 public:
  using Node2D::Node2D;

  std::string texture;  // path; relative paths are under data_path()
  bool centered = true;  // the picture's centre on the position; else its top-left corner
  Vec2 offset{0, 0};
  bool flip_h = false;
  bool flip_v = false;

  // The texture as a grid of equal frames, read row-major.
  int hframes = 1;
  int vframes = 1;
  int frame = 0;

  // When enabled, only this part of the texture is shown (the grid then divides it).
  bool region_enabled = false;
  Rect2i region{};

  // The frame's rectangle in the texture.
  Rect2i frame_rect(const TextureInfo& tex) const;
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;
};

// A plain coloured rectangle from the position: a placeholder or a backdrop.
class ColorRect : public Node2D {
 public:
  using Node2D::Node2D;
  Vec2 size{32, 32};
  Color color{};
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;
};

}  // namespace engine

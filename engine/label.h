#pragma once
// Text drawn with SDL2_ttf: colour, outline, alignment inside a box; '\n' starts a new
// line (lines align among themselves as the text does in its box).
// The picture of the text is made once and reused while text, size and colours stay.
#include <string>

#include "engine/node2d.h"
#include "engine/renderer.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node2D {
 public:
  using Node2D::Node2D;

  std::string text;
  int font_size = 16;
  Color color{};
  Color outline_color{0, 0, 0, 1};
  int outline_size = 0;
  std::string font;  // TTF path; empty: assets/fonts/*.ttf, else DejaVu Sans Bold
  // The box the text is aligned in, from the position; a 0 width (height) aligns about
  // the position itself (Center: centred on it, Right: ending at it).
  Vec2 size{0, 0};
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;

  TextStyle style() const;
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;
};

}  // namespace engine

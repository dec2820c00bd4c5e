/*
 * Places a text in its box: the size of the rendered picture gives the top left corner, and
 * measuring and drawing pass one style.
 */
#include "engine/label.h"

namespace engine {

namespace {

// In a box of size 0, content 40 wide starts at -20 (mode 1) or -40 (mode 2).
float aligned(float box, float content, int mode) {
  if (mode == 1) return (box - content) / 2.0f;
  if (mode == 2) return box - content;
  return 0.0f;
}

}  // namespace

TextStyle Label::style() const {
  return TextStyle{font, font_size, color, outline_color, outline_size, static_cast<int>(align)};
}

void Label::draw(Renderer& renderer, const Transform2D& at, Color tint) {
  if (text.empty()) return;
  const TextStyle s = style();
  const Vec2 measured = renderer.measure_text(text, s);
  if (measured.x <= 0) return;
  Vec2 top_left{aligned(size.x, measured.x, static_cast<int>(align)), aligned(size.y, measured.y, static_cast<int>(valign))};
  renderer.draw_text(text, s, top_left, at, tint);
}

}  // namespace engine

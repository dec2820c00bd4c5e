/*
 * Paints a screen cover with a round hole in its middle, row by row, as filled runs one pixel
 * high. LevelWipe::draw turns the current animation frame into a radius, and draw_circle_wipe cuts
 * each row at the edges of the hole and of the rim around it. Nothing is kept between calls, so
 * the picture depends only on the arguments and the frame.
 */
#include "CODE/level/circle_wipe.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace burrow {

namespace {

// The wipe sheet's colours (tools/art/palette.py, UI['wipe'] 1 and 3) and its rim.
const CircleWipeLook LEVEL_LOOK{engine::Color::from_rgba8(0x2b, 0x21, 0x35),
                                engine::Color::from_rgba8(0x5a, 0x46, 0x62), 2.5};

struct Span {
  int from = 0, to = 0;  // pixels [from, to) of the row
  // A reversed span counts as empty too, which disc_span can return when no pixel centre falls
  // inside the disc.
  bool empty() const { return to <= from; }
};

// The pixels of a row `dy` from the centre that lie inside a disc of `radius`.
Span disc_span(double radius, double dy, double cx, int width) {
  // Besides skipping rows the disc misses, this keeps the square root's argument positive.
  if (radius <= std::abs(dy)) return {};
  const double half = std::sqrt(radius * radius - dy * dy);
  // A pixel counts when its centre, x + 0.5, is inside. With cx 4, radius 2 and dy 0.5, half is
  // about 1.94, so the span is [2, 6): four pixels around the centre.
  return {std::max(0, static_cast<int>(std::ceil(cx - half - 0.5))),
          std::min(width, static_cast<int>(std::floor(cx + half - 0.5)) + 1)};
}

}  // namespace

// The runs of a row never overlap, so a translucent tint is blended once per pixel; the hole is
// left unpainted.
void draw_circle_wipe(engine::Renderer& renderer, const engine::Transform2D& at, engine::Rect2 view,
                      double radius, const CircleWipeLook& look, engine::Color tint) {
  const int width = static_cast<int>(view.size.x), height = static_cast<int>(view.size.y);
  const double cx = width / 2.0, cy = height / 2.0;
  const engine::Color body = look.body * tint, rim = look.rim * tint;
  const auto fill = [&](int y, int from, int to, engine::Color color) {
    if (to > from)
      renderer.fill_rect(
          engine::Rect2{view.position + engine::Vec2{float(from), float(y)}, {float(to - from), 1}},
          at, color);
  };
  for (int y = 0; y < height; ++y) {
    const double dy = y + 0.5 - cy;
    const Span inner = disc_span(radius, dy, cx, width);
    // A fully closed wipe is solid: no rim left at the centre.
    const Span outer = look.rim_width > 0 && radius > 0.5
                           ? disc_span(radius + look.rim_width, dy, cx, width)
                           : inner;
    if (outer.empty()) {
      fill(y, 0, width, body);
      continue;
    }
    fill(y, 0, outer.from, body);
    fill(y, outer.to, width, body);
    // The row crosses the rim above or below the hole. An empty inner span is [0, 0), so going on
    // would paint rim from the left edge over the body.
    if (inner.empty()) {
      fill(y, outer.from, outer.to, rim);
      continue;
    }
    fill(y, outer.from, inner.from, rim);
    fill(y, inner.to, outer.to, rim);
  }
}

void LevelWipe::draw(engine::Renderer& renderer, const engine::Transform2D& at,
                     engine::Color tint) {
  const engine::SpriteFrames* sheet = sprite_frames().get();
  const engine::SpriteAnimation* playing = sheet ? sheet->animation(animation()) : nullptr;
  if (!playing || playing->frames.empty()) return;
  // The highest index is sought in all animations, so one that plays only some of the frames, or
  // plays them backwards, keeps the same scale.
  int last = 0;  // the sheet's frames are 0 (open) .. last (covered)
  for (const auto& [name, anim] : sheet->animations)
    for (int index : anim.frames) last = std::max(last, index);
  const int index = playing->frames[static_cast<std::size_t>(
      std::clamp(frame(), 0, int(playing->frames.size()) - 1))];
  const engine::Vec2 size{float(sheet->frame_width), float(sheet->frame_height)};
  // A sheet whose only index is 0 gives t = 1, fully covered, and avoids dividing by zero.
  const double t = last > 0 ? double(index) / last : 1.0;
  // Eases in and out: t 0.25 gives about 0.16, 0.5 gives 0.5, and the ends stay 0 and 1.
  const double eased = t * t * (3 - 2 * t);
  // Half the diagonal reaches the corners, and 4 more keeps the rim out of view when open: a 320
  // by 240 frame gives 204.
  const double widest = std::hypot(size.x, size.y) / 2 + 4;
  draw_circle_wipe(renderer, at, engine::Rect2{offset, size}, widest * (1 - eased), LEVEL_LOOK,
                   tint);
}

}  // namespace burrow

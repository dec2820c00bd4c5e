/*
 * Paints the map's shapes out of filled rectangles, mostly rows one pixel high. The disc, ring and
 * star helpers work out each row's span at the row's middle and round it to whole pixels, which
 * gives hard, stepped edges. The node classes build on them by painting back to front: shadow,
 * then outline, then face, then details. Shapes take local coordinates and leave placement to the
 * transform, except the wipe, which works in view pixels. Colours are multiplied by the tint, so a
 * node's tint reaches all its layers.
 */
#include "CODE/world_map/map_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/renderer.h"

namespace burrow {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// Radius 3 gives six rows: their middles lie 2.5, 1.5 and 0.5 from the centre, the half-widths
// round to 2, 3 and 3, and the rows are 4, 6, 6, 6, 6 and 4 pixels wide.
void map_disc(engine::Renderer& renderer, Vec2 centre, float radius, const engine::Transform2D& at, Color color) {
  for (float dy = -radius; dy < radius; dy += 1.0f) {
    const float mid = dy + 0.5f;
    // With a fractional radius the last row's middle can fall outside the circle: radius 2.2
    // reaches 2.3. The clamp keeps the square root from a negative number.
    const float half = std::round(std::sqrt(std::max(0.0f, radius * radius - mid * mid)));
    if (half <= 0) continue;
    renderer.fill_rect(Rect2{{centre.x - half, centre.y + dy}, {2 * half, 1}}, at, color);
  }
}

void map_ring(engine::Renderer& renderer, Vec2 centre, float outer, float inner, const engine::Transform2D& at,
              Color color) {
  for (float dy = -outer; dy < outer; dy += 1.0f) {
    const float mid = dy + 0.5f;
    const float o = std::round(std::sqrt(std::max(0.0f, outer * outer - mid * mid)));
    // Zero means the row misses the hole and is painted as one span. With outer 5 and inner 3, the
    // row at 3.5 is whole, while the row at 0.5 splits into two spans of 2 pixels around a gap of
    // 6.
    const float i = std::abs(mid) < inner ? std::round(std::sqrt(inner * inner - mid * mid)) : 0.0f;
    if (o <= 0) continue;
    if (i <= 0) {
      renderer.fill_rect(Rect2{{centre.x - o, centre.y + dy}, {2 * o, 1}}, at, color);
      continue;
    }
    renderer.fill_rect(Rect2{{centre.x - o, centre.y + dy}, {o - i, 1}}, at, color);
    renderer.fill_rect(Rect2{{centre.x + i, centre.y + dy}, {o - i, 1}}, at, color);
  }
}

void map_star(engine::Renderer& renderer, Vec2 centre, float r, const engine::Transform2D& at, Color color) {
  Vec2 corners[10];
  for (int k = 0; k < 10; ++k) {
    // Even corners are the tips and odd ones the notches. The angle starts at -90 degrees, which
    // is up because y grows downwards, and advances 36 degrees a corner.
    const float radius = k % 2 == 0 ? r : r * 0.45f;
    const float angle = -std::numbers::pi_v<float> / 2 + k * std::numbers::pi_v<float> / 5;
    corners[k] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  }
  for (float y = centre.y - r; y < centre.y + r; y += 1.0f) {
    const float mid = y + 0.5f;
    std::vector<float> xs;
    for (int k = 0; k < 10; ++k) {
      const Vec2 a = corners[k], b = corners[(k + 1) % 10];
      // An edge counts only if its ends lie on different sides of the row's middle. A corner
      // exactly on that line is thus not counted twice, the crossings stay even in number, and a
      // level edge never reaches the division below.
      if ((a.y <= mid) == (b.y <= mid)) continue;
      xs.push_back(a.x + (mid - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as entry and exit. Where a row cuts both lower points there are
    // four, and the gap between the second and third stays empty.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const float x0 = std::round(xs[i]), x1 = std::round(xs[i + 1]);
      if (x1 > x0) renderer.fill_rect(Rect2{{x0, y}, {x1 - x0, 1}}, at, color);
    }
  }
}

void MapWipe::draw(engine::Renderer& renderer, const engine::Transform2D& at, Color tint) {
  if (scale.x >= 1.0f) return;  // fully open: nothing to cover
  // Drawn in view pixels around the node's screen position, whatever its scale.
  const engine::Transform2D flat{at.origin, {1, 1}};
  // Half the view's diagonal plus a margin of 2, so from the view's middle the hole clears the
  // corners as the scale nears 1. For a view of 800 by 600 this is 502, and scale 0.5 opens a hole
  // of radius 251.
  const float reach = std::sqrt(view.x * view.x + view.y * view.y) / 2.0f + 2.0f;
  const float radius = std::max(0.0f, scale.x) * reach;
  const Color c = color * tint;
  // Coordinates are relative to the node, so minus its origin is the view's top-left corner.
  const float left = -at.origin.x;
  const float top = -at.origin.y;
  for (float y = top; y < top + view.y; y += 1.0f) {
    const float mid = y + 0.5f;
    const float half = std::abs(mid) < radius ? std::sqrt(radius * radius - mid * mid) : 0.0f;
    if (half <= 0) {
      renderer.fill_rect(Rect2{{left, y}, {view.x, 1}}, flat, c);
      continue;
    }
    // The row is covered on both sides of the hole. Where the hole reaches past the view's edge
    // the width would turn negative, and the clamp makes it 0.
    renderer.fill_rect(Rect2{{left, y}, {std::max(0.0f, -half - left), 1}}, flat, c);
    renderer.fill_rect(Rect2{{half, y}, {std::max(0.0f, left + view.x - half), 1}}, flat, c);
  }
}

namespace {

struct CloudColours {
  Color body, shade, outline;
};

// Any other animation name falls through to the "closed" colours.
CloudColours cloud_colours(const std::string& animation) {
  if (animation == "open") return {{0.99f, 0.99f, 1.0f, 1}, {0.80f, 0.86f, 0.97f, 1}, {0.27f, 0.33f, 0.52f, 1}};
  if (animation == "complete") return {{0.90f, 0.98f, 0.82f, 1}, {0.68f, 0.86f, 0.60f, 1}, {0.22f, 0.40f, 0.25f, 1}};
  if (animation == "gold_complete")
    return {{1.0f, 0.90f, 0.52f, 1}, {0.93f, 0.70f, 0.28f, 1}, {0.50f, 0.30f, 0.10f, 1}};
  return {{0.66f, 0.69f, 0.78f, 1}, {0.52f, 0.55f, 0.66f, 1}, {0.24f, 0.25f, 0.36f, 1}};  // "closed"
}

// The puffs of a cloud, centred on the origin: about 48 x 30 pixels.
constexpr struct {
  float x, y, r;
} PUFFS[] = {{-14, 3, 10}, {0, -4, 13}, {14, 2, 10}, {-6, 6, 10}, {7, 6, 10}};

}  // namespace

void PortalCloud::draw(engine::Renderer& renderer, const engine::Transform2D& at, Color tint) {
  if (!drawn_from_shapes) {
    engine::AnimatedSprite::draw(renderer, at, tint);
    return;
  }
  const CloudColours c = cloud_colours(animation());
  renderer.fill_rect(Rect2{{-20, 14}, {40, 2}}, at, Color{0, 0, 0, 0.18f} * tint);
  // Each layer is finished for all puffs before the next begins; puff by puff, one outline would
  // cut across its neighbour's body. The shade sits 1 pixel low and the smaller body 1 pixel high,
  // so shade shows along the underside.
  for (const auto& p : PUFFS) map_disc(renderer, {p.x, p.y}, p.r + 1.5f, at, c.outline * tint);
  for (const auto& p : PUFFS) map_disc(renderer, {p.x, p.y + 1}, p.r, at, c.shade * tint);
  for (const auto& p : PUFFS) map_disc(renderer, {p.x, p.y - 1}, p.r - 1.5f, at, c.body * tint);
  map_disc(renderer, {-3, -9}, 4, at, Color{1, 1, 1, 0.55f} * tint);
}

void MapIcon::draw(engine::Renderer& renderer, const engine::Transform2D& at, Color tint) {
  const float r = radius_;
  // Common base of the round icons: the face's radius is 2 less than the rim's, which leaves a rim
  // 2 pixels wide.
  const auto badge = [&](Color rim, Color face) {
    map_disc(renderer, {0, 1}, r + 1, at, Color{0, 0, 0, 0.3f} * tint);
    map_disc(renderer, {0, 0}, r + 1, at, rim * tint);
    map_disc(renderer, {0, 0}, r - 1, at, face * tint);
  };
  switch (kind_) {
    case MapIconKind::grass:
      badge({0.18f, 0.33f, 0.16f, 1}, {0.55f, 0.80f, 0.95f, 1});
      map_disc(renderer, {0, r * 0.9f}, r * 0.8f, at, Color{0.40f, 0.72f, 0.32f, 1} * tint);
      map_disc(renderer, {r * 0.35f, -r * 0.35f}, r * 0.22f, at, Color{1.0f, 0.92f, 0.45f, 1} * tint);
      break;
    case MapIconKind::question:
      badge({0.25f, 0.26f, 0.34f, 1}, {0.55f, 0.57f, 0.66f, 1});
      break;
    case MapIconKind::beach:
      badge({0.45f, 0.32f, 0.14f, 1}, {0.55f, 0.82f, 0.98f, 1});
      map_disc(renderer, {-r * 0.3f, -r * 0.3f}, r * 0.3f, at, Color{1.0f, 0.85f, 0.30f, 1} * tint);
      // The sea runs from 0.1 r to 0.45 r below the centre, and the sand starts exactly where it
      // ends.
      renderer.fill_rect(Rect2{{-r + 2, r * 0.1f}, {2 * r - 4, r * 0.35f}}, at, Color{0.25f, 0.55f, 0.85f, 1} * tint);
      renderer.fill_rect(Rect2{{-r + 3, r * 0.45f}, {2 * r - 6, r * 0.4f}}, at, Color{0.96f, 0.86f, 0.58f, 1} * tint);
      break;
    case MapIconKind::snowflake: {
      badge({0.25f, 0.40f, 0.60f, 1}, {0.78f, 0.90f, 1.0f, 1});
      const Color ice = Color{1, 1, 1, 1} * tint;
      for (int k = 0; k < 6; ++k) {
        const float a = k * std::numbers::pi_v<float> / 3;
        for (float d = 0; d < r * 0.75f; d += 1.0f) {
          // Six arms, 60 degrees apart, are dotted outwards in steps of 1 pixel; the -1 centres
          // each 2 by 2 dab on its point.
          renderer.fill_rect(Rect2{{std::round(d * std::cos(a)) - 1, std::round(d * std::sin(a)) - 1}, {2, 2}}, at, ice);
        }
      }
      break;
    }
    case MapIconKind::moon:
      badge({0.30f, 0.24f, 0.45f, 1}, {0.14f, 0.12f, 0.28f, 1});
      map_disc(renderer, {0, 0}, r * 0.6f, at, Color{1.0f, 0.93f, 0.62f, 1} * tint);
      // The crescent comes from covering part of the moon with a disc in the badge's face colour,
      // so the two colours must stay equal.
      map_disc(renderer, {r * 0.3f, -r * 0.2f}, r * 0.5f, at, Color{0.14f, 0.12f, 0.28f, 1} * tint);
      break;
    case MapIconKind::star:
      map_star(renderer, {0, 1}, r, at, Color{0.45f, 0.28f, 0.05f, 0.8f} * tint);
      map_star(renderer, {0, 0}, r, at, Color{0.55f, 0.34f, 0.08f, 1} * tint);
      map_star(renderer, {0, 0}, r - 1.5f, at, Color{1.0f, 0.85f, 0.25f, 1} * tint);
      break;
    case MapIconKind::carrot: {
      const Color leaf = Color{0.30f, 0.66f, 0.25f, 1} * tint;
      renderer.fill_rect(Rect2{{-3, -r}, {2, r * 0.5f}}, at, leaf);
      renderer.fill_rect(Rect2{{0, -r - 1}, {2, r * 0.55f}}, at, leaf);
      renderer.fill_rect(Rect2{{2, -r + 1}, {2, r * 0.45f}}, at, leaf);
      for (float y = 0; y < r * 1.5f; y += 1.0f) {
        // The root narrows towards its tip but never below 2 pixels. With r = 10 there are 15
        // rows: the half-width is 4 at the top and 1 by row 10, and rows 2, 6, 10 and 14 are the
        // darker grooves.
        const float half = std::max(1.0f, std::round(r * 0.42f * (1.0f - y / (r * 1.5f))));
        const Color body = (static_cast<int>(y) % 4 == 2) ? Color{0.85f, 0.40f, 0.08f, 1} : Color{0.98f, 0.55f, 0.12f, 1};
        renderer.fill_rect(Rect2{{-half, -r * 0.5f + y}, {2 * half, 1}}, at, body * tint);
      }
      break;
    }
  }
}

void MapPath::draw(engine::Renderer& renderer, const engine::Transform2D& at, Color tint) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i], b = points[i + 1];
    const Vec2 d = b - a;
    const float length = d.length();
    if (length <= 0) continue;
    // Dots stay 26 pixels clear of both ends. A segment of 100 gets five, at 26, 36, 46, 56 and
    // 66; one of 52 or less gets none.
    for (float s = 26.0f; s < length - 26.0f; s += 10.0f) {
      const Vec2 p = a + d * (s / length);
      map_disc(renderer, {std::round(p.x), std::round(p.y) + 1}, 2.5f, at, Color{0, 0, 0, 0.18f} * tint);
      map_disc(renderer, {std::round(p.x), std::round(p.y)}, 2.5f, at, color * tint);
    }
  }
}

void MapPanel::draw(engine::Renderer& renderer, const engine::Transform2D& at, Color tint) {
  const Vec2 s = size_;
  const Color dark{0.30f, 0.18f, 0.10f, 1};
  const Color wood{0.58f, 0.38f, 0.21f, 1};
  renderer.fill_rect(Rect2{{3, 4}, s}, at, Color{0, 0, 0, 0.25f} * tint);
  // Two crossed rectangles, each inset by 2 on one axis, leave the 2 by 2 corners empty, so the
  // panel looks rounded. The face starts at 7, leaving 5 pixels of wood as its frame.
  renderer.fill_rect(Rect2{{2, 0}, {s.x - 4, s.y}}, at, dark * tint);
  renderer.fill_rect(Rect2{{0, 2}, {s.x, s.y - 4}}, at, dark * tint);
  renderer.fill_rect(Rect2{{2, 2}, {s.x - 4, s.y - 4}}, at, wood * tint);
  renderer.fill_rect(Rect2{{2, 2}, {s.x - 4, 2}}, at, Color{0.72f, 0.52f, 0.30f, 1} * tint);
  renderer.fill_rect(Rect2{{7, 7}, {s.x - 14, s.y - 14}}, at, face * tint);
}

void MapSky::draw(engine::Renderer& renderer, const engine::Transform2D& at, Color tint) {
  const int bands = static_cast<int>(size_.y / 4);
  for (int i = 0; i < bands; ++i) {
    // Runs from 0 at the first band to exactly 1 at the last; the test avoids dividing by zero
    // when there is a single band.
    const float t = bands > 1 ? static_cast<float>(i) / (bands - 1) : 0.0f;
    const Color c{top_.r + (bottom_.r - top_.r) * t, top_.g + (bottom_.g - top_.g) * t,
                  top_.b + (bottom_.b - top_.b) * t, 1};
    renderer.fill_rect(Rect2{{0, i * 4.0f}, {size_.x, 4}}, at, c * tint);
  }
  if (!stars) return;
  // A fixed seed repeats the same sequence at each draw, so the stars stand still. Unsigned
  // arithmetic wraps by definition. The remainders below need a width of at least 1 and a height
  // of at least 2, or they would divide by zero.
  unsigned seed = 12345u;
  for (int i = 0; i < 70; ++i) {
    seed = seed * 1103515245u + 12345u;
    const float x = static_cast<float>((seed >> 8) % static_cast<unsigned>(size_.x));
    seed = seed * 1103515245u + 12345u;
    const float y = static_cast<float>((seed >> 8) % static_cast<unsigned>(size_.y * 0.7f));
    const float s = (seed >> 20) % 4 == 0 ? 2.0f : 1.0f;
    renderer.fill_rect(Rect2{{x, y}, {s, s}}, at, Color{1, 1, 0.9f, 0.85f} * tint);
  }
}

}  // namespace burrow

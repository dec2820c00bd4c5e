/*
 * Works out where a view lands on a window, maps points between the two, and cuts the enlargement
 * into bands. place_view fills a ViewPlacement, which view_bands and the conversions then read.
 * Sizes are computed in 64-bit whole numbers, so edges fall on exact pixels.
 */
#include "engine/view_placement.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Rounds up for a >= 0 and b > 0: 1080 over 360 gives 3, and 1081 over 360 gives 4.
int ceil_div(int a, int b) { return (a + b - 1) / b; }

// a * b / c to the nearest whole number, without overflow for any screen.
int scaled(int a, int b, int c) {
  // Doubling both parts lets half of an odd c be added without a fraction: 3 * 5 / 2 becomes (30 +
  // 2) / 4 = 8.
  return static_cast<int>((2 * std::int64_t{a} * b + c) / (2 * std::int64_t{c}));
}

// The largest size of `shape`'s proportions that fills `room` on one axis.
Vec2i fill_shape(Vec2i shape, Vec2i room) {
  // Compares the two axis ratios by cross-multiplying. For 320x180 in 1000x700, 180000 <= 224000,
  // so the width limits and the result is 1000x563.
  const bool width_limits = std::int64_t{room.x} * shape.y <= std::int64_t{room.y} * shape.x;
  if (width_limits) return {room.x, scaled(shape.y, room.x, shape.x)};
  return {scaled(shape.x, room.y, shape.y), room.y};
}

}  // namespace

ViewPlacement place_view(Vec2i drawable, Vec2i view, Vec2i max_texture) {
  ViewPlacement p;
  p.view = view;
  // With nothing to place, prescale stays 1, so view_bands returns no bands, and the divisions
  // below never meet a zero view.
  if (drawable.x <= 0 || drawable.y <= 0 || view.x <= 0 || view.y <= 0) return p;
  const Vec2i size = fill_shape(view, drawable);
  p.area = Rect2i{(drawable.x - size.x) / 2, (drawable.y - size.y) / 2, size.x, size.y};
  p.scale =
      std::min(static_cast<double>(drawable.x) / view.x, static_cast<double>(drawable.y) / view.y);
  // The smallest whole number at or above the scale (the ceiling of a minimum is the
  // minimum of the ceilings), so the smooth step only ever shrinks.
  p.prescale = std::min(ceil_div(drawable.x, view.x), ceil_div(drawable.y, view.y));
  if (max_texture.x > 0) p.prescale = std::min(p.prescale, max_texture.x / view.x);
  if (max_texture.y > 0) p.prescale = std::min(p.prescale, max_texture.y / view.y);
  // A view larger than the texture limit makes the quotients above 0, so the step is raised back
  // to 1.
  p.prescale = std::max(p.prescale, 1);
  return p;
}

bool ViewPlacement::whole_enlargement() const {
  return prescale > 1 && area.w == view.x * prescale && area.h == view.y * prescale;
}

std::vector<ViewBand> view_bands(const ViewPlacement& p, int rows) {
  std::vector<ViewBand> bands;
  if (p.prescale <= 1 || p.view.y <= 0 || p.area.h <= 0) return bands;
  rows = std::max(rows, 1);
  // Window row y samples the enlarged picture at (y + 0.5 - area.y) * texels_per_row.
  const double texels_per_row = static_cast<double>(p.view.y) * p.prescale / p.area.h;
  const auto window_row = [&](int view_row) {
    // Both edges of a band come from this one function, so a band ends exactly where the next
    // begins, and the last ends at the area's bottom.
    return p.area.y + static_cast<int>(std::int64_t{view_row} * p.area.h / p.view.y);
  };
  for (int first = 0; first < p.view.y; first += rows) {
    const int last = std::min(first + rows, p.view.y);
    ViewBand b;
    b.source_first = std::max(first - 1, 0);
    b.source_rows = std::min(last + 1, p.view.y) - b.source_first;
    b.window_top = window_row(first);
    b.window_bottom = window_row(last);
    // Rows above the band's own picture are subtracted. With view height 180, prescale 2, area
    // height 270 and 16 rows a band, the second band starts at window row 24 of the area: 24 * 4/3
    // - 15 * 2 = 2, just past its extra view row.
    const double offset = static_cast<double>(b.source_first) * p.prescale;
    b.picture_top = (b.window_top - p.area.y) * texels_per_row - offset;
    b.picture_bottom = (b.window_bottom - p.area.y) * texels_per_row - offset;
    if (b.window_bottom > b.window_top) bands.push_back(b);
  }
  return bands;
}

Vec2 ViewPlacement::to_view(Vec2 window_point) const {
  if (area.w <= 0 || area.h <= 0) return window_point;
  return {(window_point.x - static_cast<float>(area.x)) * static_cast<float>(view.x) /
              static_cast<float>(area.w),
          (window_point.y - static_cast<float>(area.y)) * static_cast<float>(view.y) /
              static_cast<float>(area.h)};
}

Vec2 ViewPlacement::to_window(Vec2 view_point) const {
  if (view.x <= 0 || view.y <= 0) return view_point;
  return {static_cast<float>(area.x) +
              view_point.x * static_cast<float>(area.w) / static_cast<float>(view.x),
          static_cast<float>(area.y) +
              view_point.y * static_cast<float>(area.h) / static_cast<float>(view.y)};
}

Vec2i shrink_to_fit(Vec2i size, Vec2i room) {
  // Testing the fit first means a size is never enlarged; 400x100 in 200x200 becomes 200x50.
  if (size.x <= room.x && size.y <= room.y) return size;
  if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return size;
  return fill_shape(size, room);
}

}  // namespace engine

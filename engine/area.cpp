/*
 * Finds which areas overlap and tells both sides when a pair begins or ends. Areas register with
 * the tree's AreaServer on entering the tree and leave it on exit. Each step tests every pair,
 * compares the result with the pairs kept from the step before, and emits exits ahead of enters.
 * Removal prunes those kept pairs too, so no pointer to a departed area stays behind.
 */
#include "engine/area.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_tree.h"

namespace engine {

namespace {

struct Bounds {
  Area2D::Shape shape;
  Vec2 centre;
  Vec2 extents;
};

Bounds bounds_of(const Area2D& a) {
  return Bounds{a.shape, a.global_position() + a.shape_offset, a.extents};
}

bool rect_circle(const Bounds& r, const Bounds& c) {
  // The rectangle's point nearest to the circle's centre; a centre inside is its own nearest
  // point, at distance 0. Half size 16 at the origin and a circle of radius 5 at (20, 0): nearest
  // is (16, 0), and 16 < 25 overlaps.
  float nx = std::clamp(c.centre.x, r.centre.x - r.extents.x, r.centre.x + r.extents.x);
  float ny = std::clamp(c.centre.y, r.centre.y - r.extents.y, r.centre.y + r.extents.y);
  float dx = c.centre.x - nx, dy = c.centre.y - ny;
  return dx * dx + dy * dy < c.extents.x * c.extents.x;
}

}  // namespace

bool Area2D::overlaps_area(const Area2D& other) const {
  Bounds a = bounds_of(*this), b = bounds_of(other);
  using S = Shape;
  if (a.shape == S::Rect && b.shape == S::Rect) {
    // Strict comparison: two rectangles of half width 16 whose centres are 32 apart only touch and
    // don't overlap.
    return std::abs(a.centre.x - b.centre.x) < a.extents.x + b.extents.x &&
           std::abs(a.centre.y - b.centre.y) < a.extents.y + b.extents.y;
  }
  if (a.shape == S::Circle && b.shape == S::Circle) {
    float r = a.extents.x + b.extents.x;
    Vec2 d = a.centre - b.centre;
    return d.x * d.x + d.y * d.y < r * r;
  }
  return a.shape == S::Rect ? rect_circle(a, b) : rect_circle(b, a);
}

void Area2D::enter_tree() { tree()->areas()->add(this); }
void Area2D::exit_tree() { tree()->areas()->remove(this); }

void AreaServer::add(Area2D* area) {
  // A second entry would make step pair the area with itself.
  if (std::find(areas_.begin(), areas_.end(), area) == areas_.end()) areas_.push_back(area);
}

void AreaServer::remove(Area2D* area) {
  std::erase(areas_, area);
  // A freed area's overlaps end silently: nobody is left to tell on its side, and the
  // other side gets its exit now, while both are still alive.
  std::vector<std::pair<Area2D*, Area2D*>> ended;
  std::erase_if(overlapping_, [&](const auto& pair) {
    if (pair.first != area && pair.second != area) return false;
    ended.push_back(pair);
    return true;
  });
  for (auto& [a, b] : ended) {
    Area2D* other = a == area ? b : a;
    if (other->monitoring) other->area_exited.emit(area);
  }
}

void AreaServer::step() {
  std::vector<std::pair<Area2D*, Area2D*>> now;
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    Area2D* a = areas_[i];
    if (!a->shape_enabled() || !a->is_inside_tree()) continue;
    for (std::size_t j = i + 1; j < areas_.size(); ++j) {
      Area2D* b = areas_[j];
      if (!b->shape_enabled() || !b->is_inside_tree()) continue;
      if (a->overlaps_area(*b)) now.emplace_back(a, b);
    }
  }
  // Pairs compare in order, (a, b) unlike (b, a). That works because areas_ keeps its relative
  // order, and an area that leaves and returns at the end has lost its old pairs in remove.
  auto contains = [](const auto& list, const auto& pair) {
    return std::find(list.begin(), list.end(), pair) != list.end();
  };
  std::vector<std::pair<Area2D*, Area2D*>> exits, enters;
  for (auto& pair : overlapping_) {
    if (!contains(now, pair)) exits.push_back(pair);
  }
  for (auto& pair : now) {
    if (!contains(overlapping_, pair)) enters.push_back(pair);
  }
  // Stored before any handler runs, so a remove called from a handler prunes the new list. The
  // loops below walk local copies, which it can't disturb.
  overlapping_ = now;
  // Handlers may switch shapes or free nodes; a removed area drops out of later pairs.
  auto alive = [this](Area2D* x) { return std::find(areas_.begin(), areas_.end(), x) != areas_.end(); };
  for (auto& [a, b] : exits) {
    // Both are looked up again before each emit, as the previous handler may have removed either.
    // The lookup compares addresses only, so it must come before `monitoring` is read.
    if (alive(a) && alive(b) && a->monitoring) a->area_exited.emit(b);
    if (alive(a) && alive(b) && b->monitoring) b->area_exited.emit(a);
  }
  for (auto& [a, b] : enters) {
    if (alive(a) && alive(b) && a->monitoring) a->area_entered.emit(b);
    if (alive(a) && alive(b) && b->monitoring) b->area_entered.emit(a);
  }
}

}  // namespace engine

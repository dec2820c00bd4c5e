#pragma once
// Overlap areas: a rectangle or circle that notices other areas entering and leaving.
// Notifications come at the next physics step, as overlaps are only measured there;
// switching a shape off ends its overlaps, reported as exits at that step.
#include <vector>

#include "engine/node2d.h"

namespace engine {

class Area2D : public Node2D {
 public:
  using Node2D::Node2D;

  enum class Shape { Rect, Circle };
  Shape shape = Shape::Rect;
  Vec2 extents{16, 16};  // Rect: half size; Circle: x is the radius
  Vec2 shape_offset{0, 0};

  // The collision shape's enabled state ("hover sensitivity" of a piece).
  bool shape_enabled() const { return shape_enabled_; }
  void set_shape_enabled(bool on) { shape_enabled_ = on; }
  bool monitoring = true;

  Signal<Area2D*> area_entered;
  Signal<Area2D*> area_exited;

  bool overlaps_area(const Area2D& other) const;
  void enter_tree() override;
  void exit_tree() override;

 private:
  bool shape_enabled_ = true;
};

// Owned by the scene tree: measures overlaps at each physics step.
class AreaServer {
 public:
  void add(Area2D* area);
  void remove(Area2D* area);
  void step();
  const std::vector<Area2D*>& areas() const { return areas_; }

 private:
  std::vector<Area2D*> areas_;
  std::vector<std::pair<Area2D*, Area2D*>> overlapping_;  // (a, b), a before b in areas_
};

}  // namespace engine

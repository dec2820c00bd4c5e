#pragma once
// The map's pictures that are drawn from plain shapes: the circle wipe, the portal clouds
// (until portal art exists), the world icons, the path between portals, panels and stars.
#include <string>
#include <vector>

#include "engine/animated_sprite.h"
#include "engine/node2d.h"

namespace burrow {

// Filled disc and ring by rows, in a canvas item's local pixels.
void map_disc(engine::Renderer& renderer, engine::Vec2 centre, float radius, const engine::Transform2D& at,
              engine::Color color);
void map_ring(engine::Renderer& renderer, engine::Vec2 centre, float outer, float inner, const engine::Transform2D& at,
              engine::Color color);
// A five-pointed star of outer radius r, by rows.
void map_star(engine::Renderer& renderer, engine::Vec2 centre, float r, const engine::Transform2D& at,
              engine::Color color);

// Covers the view except a disc around its position; the disc's radius is scale.x times
// the view's half diagonal, so the wipe player animates "scale" (1 open, 0 closed).
class MapWipe : public engine::Node2D {
 public:
  using engine::Node2D::Node2D;
  engine::Vec2 view{640, 360};
  engine::Color color{0.99f, 0.97f, 0.92f, 1};
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;
};

// A portal's cloud. With a portal sheet it draws that; without one it draws a cloud whose
// colours follow its animation ("closed", "open", "complete", "gold_complete").
class PortalCloud : public engine::AnimatedSprite {
 public:
  using engine::AnimatedSprite::AnimatedSprite;
  bool drawn_from_shapes = true;
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;
};

enum class MapIconKind { grass, question, beach, snowflake, moon, star, carrot };

// A round world badge or a small counter icon, centred on its position.
class MapIcon : public engine::Node2D {
 public:
  MapIcon(std::string name, MapIconKind kind, float radius = 13.0f)
      : engine::Node2D(std::move(name)), kind_(kind), radius_(radius) {}
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;

 private:
  MapIconKind kind_;
  float radius_;
};

// Stepping stones from portal to portal, in the view's local pixels.
class MapPath : public engine::Node2D {
 public:
  using engine::Node2D::Node2D;
  std::vector<engine::Vec2> points;
  engine::Color color{1, 1, 1, 0.75f};
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;
};

// A wooden board with a light face, from its top-left corner.
class MapPanel : public engine::Node2D {
 public:
  MapPanel(std::string name, engine::Vec2 size) : engine::Node2D(std::move(name)), size_(size) {}
  engine::Color face{0.98f, 0.93f, 0.80f, 0.96f};
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;

 private:
  engine::Vec2 size_;
};

// A moon view's dark sky with stars, or any flat backdrop of the view's size.
class MapSky : public engine::Node2D {
 public:
  MapSky(std::string name, engine::Vec2 size, engine::Color top, engine::Color bottom)
      : engine::Node2D(std::move(name)), size_(size), top_(top), bottom_(bottom) {}
  bool stars = false;
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;

 private:
  engine::Vec2 size_;
  engine::Color top_, bottom_;
};

}  // namespace burrow

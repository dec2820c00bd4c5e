#pragma once
// Plain shapes the HUD draws itself.
#include <string>

#include "engine/node2d.h"

namespace burrow {

// A flat rectangle from the position (the undo and restart flash of later variants).
class FlatRect : public engine::Node2D {
 public:
  FlatRect(std::string name, engine::Vec2 size, engine::Color color)
      : engine::Node2D(std::move(name)), size_(size), color_(color) {}
  void draw(engine::Renderer& renderer, const engine::Transform2D& at, engine::Color tint) override;

 private:
  engine::Vec2 size_;
  engine::Color color_;
};

}  // namespace burrow

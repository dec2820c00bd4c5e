#pragma once
// The HUD's turn counter: an animated sprite ("default", "lose") with a counter label.
// Every frame it reads `turns_left` and `rabbits_left` of its level root (its
// grandparent) and shows them, so its writes win over anything the level wrote.
#include "engine/animated_sprite.h"
#include "engine/label.h"

namespace burrow {

class turn_counter : public engine::AnimatedSprite {
 public:
  explicit turn_counter(std::string name = "Turn_counter");

  int turns_left = 0;
  int rabbits_left = 0;

  engine::Label* label() const { return label_; }
  // The controller's own writes of the counter label.
  void show_count(int count);
  void process(double delta) override;

 private:
  engine::Label* label_ = nullptr;
};

}  // namespace burrow

/*
 * Builds the sprite and its label, then each frame copies both counts from the grandparent, if
 * that is a TurnSource, and picks the label text and animation from them. Without such a
 * grandparent the last stored counts stay in use.
 */
#include "CODE/level/turn_counter.h"

#include <string>

#include "CODE/level/turn_source.h"

namespace burrow {

turn_counter::turn_counter(std::string name) : engine::AnimatedSprite(std::move(name)) {
  load_sprite_frames("assets/ui/turn_counter.json");
  centered = false;
  auto label = std::make_unique<engine::Label>("Label");
  label->font_size = 18;
  label->outline_size = 2;
  label->outline_color = engine::Color{0.16f, 0.10f, 0.06f, 1};
  label->position = {30, 2};
  label->size = {42, 34};
  label->align = engine::HAlign::Center;
  label->valign = engine::VAlign::Center;
  label_ = static_cast<engine::Label*>(add_child(std::move(label)));
  play("default");
}

void turn_counter::show_count(int count) { label_->text = std::to_string(count); }

void turn_counter::process(double delta) {
  engine::AnimatedSprite::process(delta);
  const engine::Node* root = parent() ? parent()->parent() : nullptr;
  if (const auto* level = dynamic_cast<const TurnSource*>(root)) {
    turns_left = level->turns_left();
    rabbits_left = level->rabbits_left();
  }
  // Negative counts are shown as they are: the lost state's counter keeps counting.
  show_count(turns_left);
  // Both tests are needed: 0 turns with 1 rabbit left plays "lose", while 0 turns with 0 rabbits
  // left plays "default".
  play(turns_left <= 0 && rabbits_left > 0 ? "lose" : "default");
}

}  // namespace burrow

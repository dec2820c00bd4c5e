#pragma once
// The moon world's belt: an animated sprite whose running animation, named by the belt's
// ConveyorCode ("LR" carries to the right), shows which way it carries. The level drives
// it directly; the belt has no state of its own.
#include <memory>
#include <string>
#include <string_view>

#include "engine/animated_sprite.h"

namespace burrow::pieces {

class conveyor : public engine::AnimatedSprite {
 public:
  explicit conveyor(std::string name);

  // Shows the belt of `code`, running on if it ran and standing still if it stood.
  void set_animation(const std::string& code);
  // Runs the current animation (the energy came on).
  void play_current() { play(animation()); }
};

// The code of the same belt run backwards: its two letters swapped ("LR" -> "RL").
std::string reversed_conveyor_code(std::string_view code);

// A belt on `cell_centre` showing `code`, running.
std::unique_ptr<conveyor> make_conveyor(std::string name, engine::Vec2 cell_centre,
                                        const std::string& code);

}  // namespace burrow::pieces

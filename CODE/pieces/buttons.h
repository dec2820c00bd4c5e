#pragma once
// The moon world's switch and energy buttons: sprites with no behaviour of their own,
// showing "default" (raised) or "pressed" as the level sets them.
#include <memory>
#include <string>

#include "engine/animated_sprite.h"

namespace burrow::pieces {

enum class ButtonKind { switch_button, energy_button };

// A button on `cell_centre`, raised.
std::unique_ptr<engine::AnimatedSprite> make_button(std::string name, engine::Vec2 cell_centre,
                                                    ButtonKind kind);

}  // namespace burrow::pieces

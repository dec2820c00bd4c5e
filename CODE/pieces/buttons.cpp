/*
 * Builds a button as a bare animated sprite on the belts' draw level; the kind only picks the
 * sheet, and the caller owns the result.
 */
#include "CODE/pieces/buttons.h"

#include "CODE/pieces/piece_sprite.h"

namespace burrow::pieces {

std::unique_ptr<engine::AnimatedSprite> make_button(std::string name, engine::Vec2 cell_centre,
                                                    ButtonKind kind) {
  auto button = std::make_unique<engine::AnimatedSprite>(std::move(name));
  load_sheet(*button, kind == ButtonKind::switch_button ? "switch_button" : "energy_button");
  button->position = cell_centre;
  button->z_index = Z_BELT;
  button->autoplay = "default";
  return button;
}

}  // namespace burrow::pieces

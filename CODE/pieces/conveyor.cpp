/*
 * Builds belts and switches their animation, whose name is the direction code.
 */
#include "CODE/pieces/conveyor.h"

#include "CODE/pieces/piece_sprite.h"

namespace burrow::pieces {

conveyor::conveyor(std::string name) : engine::AnimatedSprite(std::move(name)) {
  load_sheet(*this, "conveyor");
  z_index = Z_BELT;
}

void conveyor::set_animation(const std::string& code) {
  // Read before play(), which would itself make a standing belt count as running.
  const bool was_running = is_playing();
  play(code);
  if (!was_running) stop();
}

std::string reversed_conveyor_code(std::string_view code) {
  // A code of another length comes back unchanged, which keeps the indexing below in bounds.
  if (code.size() != 2) return std::string(code);
  return {code[1], code[0]};
}

std::unique_ptr<conveyor> make_conveyor(std::string name, engine::Vec2 cell_centre,
                                        const std::string& code) {
  auto belt = std::make_unique<conveyor>(std::move(name));
  belt->position = cell_centre;
  belt->autoplay = code;
  return belt;
}

}  // namespace burrow::pieces

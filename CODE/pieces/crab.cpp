#include "CODE/pieces/crab.h"

#include "CODE/pieces/piece_sounds.h"

namespace burrow::pieces {

namespace {
constexpr float WALK_SPEED_PER_CELL = 100.0f;
}  // namespace

crab::crab(std::string name) : BoardPiece(std::move(name), "crab") {
  add_sound_player(*this, "Audio_Jump_1", "jump_1");
}

void crab::slide_start(int jump_length, engine::Vec2 new_coords) {
  set_hover_sensitive(false);
  play_at_random_pitch(get<engine::AudioStreamPlayer>("Audio_Jump_1"), rng(), PITCH_LOW, PITCH_HIGH,
                       "Audio_Jump_1");
  // The walk animation of its facing, whichever way the lane runs.
  play_facing("jump");
  speed = WALK_SPEED_PER_CELL * static_cast<float>(jump_length);
  new_position = new_coords;
  slide = true;
}

void crab::on_slide_arrived() {
  set_hover_sensitive(true);
  redraw();
}

std::unique_ptr<crab> make_crab(std::string name, engine::Vec2 cell_centre, std::string direction,
                                std::string lane) {
  auto piece = std::make_unique<crab>(std::move(name));
  piece->position = cell_centre;
  piece->direction = std::move(direction);
  piece->slide_direction = std::move(lane);
  return piece;
}

}  // namespace burrow::pieces

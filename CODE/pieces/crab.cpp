/*
 * Runs a crab's walk and keeps its lane mark in step with the public fields. slide_start() sets
 * the speed, the goal and the `slide` flag that slide_travel_runs() reports; on_slide_arrived()
 * gives back hover and the look. show_lane() works out the mark afresh from the fields whenever it
 * is called.
 */
#include "CODE/pieces/crab.h"

#include <optional>

#include "CODE/pieces/piece_sounds.h"
#include "CODE/pieces/piece_sprite.h"

namespace burrow::pieces {

namespace {
constexpr float WALK_SPEED_PER_CELL = 100.0f;

// The y axis grows downward, so "down" takes the positive offset.
std::optional<engine::Vec2> lane_mark_offset(const std::string& lane) {
  if (lane == "right") return engine::Vec2{LANE_MARK_SIDE_DISTANCE, LANE_MARK_SHELL_Y};
  if (lane == "left") return engine::Vec2{-LANE_MARK_SIDE_DISTANCE, LANE_MARK_SHELL_Y};
  if (lane == "down") return engine::Vec2{0, LANE_MARK_END_DISTANCE};
  if (lane == "up") return engine::Vec2{0, -LANE_MARK_END_DISTANCE};
  return std::nullopt;
}
}  // namespace

crab::crab(std::string name) : BoardPiece(std::move(name), "crab") {
  add_sound_player(*this, "Audio_Walk", "crab_walk");
  lane_sprite_ = add<engine::AnimatedSprite>("Lane_Mark");
  load_sheet(*lane_sprite_, "crab_lane");
  lane_sprite_->z_index = Z_LANE_MARK;
}

void crab::ready() {
  BoardPiece::ready();
  show_lane();
}

void crab::process(double delta) {
  BoardPiece::process(delta);
  // Repeated each frame because the level writes `lane_mark` and `slide_direction` as plain
  // fields, with no call to announce a change.
  show_lane();
}

void crab::show_lane() {
  const std::optional<engine::Vec2> offset = lane_mark_offset(slide_direction);
  const bool shown = lane_mark && !slide && offset.has_value();
  lane_sprite_->set_visible(shown);
  if (!shown) return;
  lane_sprite_->position = *offset;
  lane_sprite_->play(slide_direction);
}

void crab::slide_start(int jump_length, engine::Vec2 new_coords) {
  set_hover_sensitive(false);
  play_at_random_pitch(get<engine::AudioStreamPlayer>("Audio_Walk"), rng(), PITCH_LOW, PITCH_HIGH, "Audio_Walk");
  // The walk animation of its facing, whichever way the lane runs.
  play_facing("jump");
  // Speed grows with the length so the duration does not: 1 cell at 100 or 3 cells at 300 pixels
  // per second both take 0.32 s.
  speed = WALK_SPEED_PER_CELL * static_cast<float>(jump_length);
  new_position = new_coords;
  slide = true;
  // `slide` is already true, so this hides the mark at once rather than at the next process().
  show_lane();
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

#include "CODE/pieces/jumping_piece.h"

#include "CODE/pieces/piece_sounds.h"
#include "CODE/pieces/piece_sprite.h"
#include "CODE/pieces/travel.h"

namespace burrow::pieces {

bool is_hole_jump_animation(std::string_view animation) { return has_stem(animation, "jump_hole"); }
bool is_jump_animation(std::string_view animation) {
  return has_stem(animation, "jump") || is_hole_jump_animation(animation);
}

JumpingPiece::JumpingPiece(std::string name, const std::string& sheet)
    : BoardPiece(std::move(name), sheet), hop_(add_hop_player(*sprite())) {
  for (int i = 1; i <= JUMP_SOUNDS; ++i) {
    add_sound_player(*this, "Audio_Jump_" + std::to_string(i), "jump_" + std::to_string(i));
  }
}

void JumpingPiece::jump(int jump_length) { start_jump(jump_length, "jump"); }

void JumpingPiece::start_jump(int jump_length, std::string_view stem) {
  jump_distance = jump_length;
  set_hover_sensitive(false);
  const engine::Vec2 unit = direction_vector(direction).value_or(engine::Vec2{0, 0});
  new_position = position + unit * (CELL_SIZE * static_cast<float>(jump_length));
  speed = JUMP_SPEED_PER_CELL * static_cast<float>(jump_length);
  // Already playing (a re-issued jump), the animation runs on from its frame.
  play_facing(stem);
  sprite()->z_index = Z_JUMPING;
}

void JumpingPiece::jump_sound() {
  play_at_random_pitch(pick_numbered(*this, "Audio_Jump_", JUMP_SOUNDS, rng()), rng(), PITCH_LOW,
                       PITCH_HIGH, "Audio_Jump_N");
}

void JumpingPiece::on_frame_changed() {
  if (!is_jump_animation(sprite()->animation()) || sprite()->frame() != TRAVEL_FRAME) return;
  hop_->play(HOP_ANIMATION);
  move = true;
  jump_sound();
}

void JumpingPiece::on_animation_finished(const std::string& animation) {
  if (is_hole_jump_animation(animation)) {
    on_hole_jump_finished();
  } else if (is_jump_animation(animation)) {
    on_jump_finished();
  } else {
    BoardPiece::on_animation_finished(animation);
  }
}

void JumpingPiece::on_jump_finished() {
  sprite()->z_index = Z_STANDING;
  set_hover_sensitive(true);
  jumping = false;
  redraw();
}

bool JumpingPiece::jump_under_way() const {
  return sprite()->is_playing() && is_jump_animation(sprite()->animation());
}

bool JumpingPiece::reissue_jump() {
  if (!jump_flagged() || !jump_under_way()) return false;
  // The kind under way, whichever flag is set: a flag left over from an earlier jump must
  // not turn a hole jump into a plain one (a scored rabbit left on the board) or the
  // reverse (a rabbit vanishing on an ordinary cell).
  start_jump(jump_distance, is_hole_jump_animation(sprite()->animation()) ? "jump_hole" : "jump");
  return true;
}

void JumpingPiece::on_area_exited(engine::Area2D& area) {
  // Switching the shape off at a jump's start makes every overlapping area leave; the jump
  // must survive that, so it is called again instead of de-focusing.
  if (reissue_jump()) return;
  BoardPiece::on_area_exited(area);
}

bool JumpingPiece::winding_up() const {
  return sprite()->is_playing() && is_jump_animation(sprite()->animation()) &&
         sprite()->frame() < TRAVEL_FRAME;
}

void JumpingPiece::stop_travel() {
  BoardPiece::stop_travel();
  clear_jump_flags();
  sprite()->z_index = Z_STANDING;
  if (jump_under_way()) redraw();
}

bool JumpingPiece::is_busy() const { return BoardPiece::is_busy() || winding_up(); }

}  // namespace burrow::pieces

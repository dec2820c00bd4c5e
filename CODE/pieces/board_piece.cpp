#include "CODE/pieces/board_piece.h"

#include "CODE/pieces/piece_sounds.h"
#include "CODE/pieces/piece_sprite.h"
#include "CODE/pieces/travel.h"

namespace burrow::pieces {

namespace {
// A little under half a cell, so neighbouring pieces never overlap each other.
constexpr float HOVER_HALF_SIZE = 15.0f;
}  // namespace

bool has_stem(std::string_view animation, std::string_view stem) {
  return animation.size() > stem.size() && animation.starts_with(stem) &&
         animation[stem.size()] == '_' && animation.substr(stem.size() + 1).find('_') == std::string_view::npos;
}

BoardPiece::BoardPiece(std::string name, const std::string& sheet)
    : engine::Area2D(std::move(name)) {
  shape = Shape::Rect;
  extents = {HOVER_HALF_SIZE, HOVER_HALF_SIZE};
  sprite_ = add_piece_sprite(*this, sheet, Z_STANDING);
  add_sound_player(*this, "Audio_Cursor", "cursor_hover");
  area_entered.connect(*this, [this](engine::Area2D* area) { on_area_entered(*area); });
  area_exited.connect(*this, [this](engine::Area2D* area) { on_area_exited(*area); });
  sprite_->animation_finished.connect(*this, [this] { on_animation_finished(sprite_->animation()); });
  sprite_->frame_changed.connect(*this, [this] { on_frame_changed(); });
}

void BoardPiece::ready() {
  new_position = position;
  redraw();
}

void BoardPiece::redraw() { play_facing("idle"); }

void BoardPiece::play_facing(std::string_view stem) {
  sprite_->play(std::string(stem) + "_" + direction);
}

void BoardPiece::cursor_sound() {
  play_at_random_pitch(get<engine::AudioStreamPlayer>("Audio_Cursor"), rng_, PITCH_LOW, PITCH_HIGH,
                       "Audio_Cursor");
}

void BoardPiece::process(double delta) {
  if (jump_travel_runs() && travel_step(position, new_position, direction, speed, delta)) {
    move = false;
  }
  if (slide_travel_runs()) {
    on_slide_frame();
    // A slide lands on its whole goal, the centre of the cell the level now records: a
    // rider carried twice in one turn (a belt, then a platform) has a goal off its axis.
    if (travel_step(position, new_position, slide_direction, speed, delta, Landing::on_goal)) {
      slide = false;
      on_slide_arrived();
    }
  }
}

bool BoardPiece::is_busy() const { return move || slide || starts_.pending > 0; }

void BoardPiece::stop_travel() {
  move = false;
  slide = false;
  starts_.cancel();
}

void BoardPiece::ride(const std::string& travel_direction, engine::Vec2 goal,
                      bool stop_jump_travel) {
  set_hover_sensitive(false);
  speed = CARRY_SPEED;
  slide_direction = travel_direction;
  new_position = goal;
  start(start_after(RIDE_DELAY, starts_, [this, stop_jump_travel] {
    if (stop_jump_travel) move = false;
    slide = true;
  }));
}

void BoardPiece::ice_slide(int slide_length, engine::Vec2 goal) {
  set_hover_sensitive(false);
  // 100 * (count + 1) is always even, so the halving is exact in whole pixels.
  speed = static_cast<float>(100 * (slide_length + 1) / 2);
  new_position = goal;
  slide_direction = direction;
  move = false;
  slide = true;
}

void BoardPiece::on_area_entered(engine::Area2D& area) {
  if (!is_cursor(area) || !hover_reacts()) return;
  play_facing("focus");
  cursor_sound();
}

void BoardPiece::on_area_exited(engine::Area2D& area) {
  if (!is_cursor(area) || !hover_reacts()) return;
  play_facing("de_focus");
}

void BoardPiece::on_animation_finished(const std::string& animation) {
  if (has_stem(animation, "de_focus")) redraw();
}

}  // namespace burrow::pieces

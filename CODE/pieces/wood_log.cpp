/*
 * Builds logs and rolls them. roll() stores the direction and goal and hands a callback to
 * start_carry(); process() then moves the log by carry_step() for as long as the direction suits
 * its axis.
 */
#include "CODE/pieces/wood_log.h"

#include "CODE/pieces/piece_sounds.h"
#include "CODE/pieces/piece_sprite.h"
#include "CODE/pieces/wood_horisontal.h"
#include "CODE/pieces/wood_vertical.h"

namespace burrow::pieces {

namespace {
constexpr int SHORTEST_SHEET = 2;
}  // namespace

std::string log_sheet(WoodAxis axis, int cells) {
  const std::string base = axis == WoodAxis::horizontal ? "wood_horisontal" : "wood_vertical";
  // One- and two-cell logs share the unnumbered sheet; a vertical log of 3 gets "wood_vertical_3".
  return cells <= SHORTEST_SHEET ? base : base + "_" + std::to_string(cells);
}

WoodLog::WoodLog(std::string name, WoodAxis axis, int cells)
    : CarrierPiece<engine::AnimatedSprite>(std::move(name)), axis_(axis) {
  load_sheet(*this, log_sheet(axis, cells));
  z_index = Z_LOG;
  autoplay = "default";
  add_sound_player(*this, "Audio_roll", "log_roll");
  // Only the end of "roll" goes back to "default"; the end of another animation changes nothing
  // here.
  animation_finished.connect(*this, [this] {
    if (animation() == "roll") play("default");
  });
}

bool WoodLog::travels_toward(const std::string& direction) const {
  // A word that is no facing fails on both axes, so process() ends that travel too.
  if (axis_ == WoodAxis::horizontal) return direction == "up" || direction == "down";
  return direction == "left" || direction == "right";
}

void WoodLog::roll(const std::string& direction, engine::Vec2 next_position) {
  // Stored before the carry starts, because process() reads the direction from here for its steps,
  // not from the callback.
  roll_direction = direction;
  new_position = next_position;
  start_carry([this] {
    play("roll");
    roll_sound();
  });
}

void WoodLog::roll_sound() {
  play_at_random_pitch(get<engine::AudioStreamPlayer>("Audio_roll"), rng_, ROLL_PITCH_LOW,
                       ROLL_PITCH_HIGH, "Audio_roll");
}

void WoodLog::process(double delta) {
  // Off its axis a log stays put; the travel ends at once so nothing waits on it.
  if (move && !travels_toward(roll_direction)) move = false;
  carry_step(roll_direction, delta);
  engine::AnimatedSprite::process(delta);
}

std::unique_ptr<WoodLog> make_wood_log(std::string name, engine::Vec2 first_cell_centre,
                                       WoodAxis axis, int cells) {
  std::unique_ptr<WoodLog> log;
  if (axis == WoodAxis::horizontal) {
    log = std::make_unique<wood_horisontal>(std::move(name), cells);
  } else {
    log = std::make_unique<wood_vertical>(std::move(name), cells);
  }
  log->position = first_cell_centre;
  return log;
}

}  // namespace burrow::pieces

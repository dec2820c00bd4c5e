// The level's own effects: each a set of numbered alternatives, one chosen uniformly and
// played at a pitch from 0.9 to 1.1, so repeats never sound stamped.
#include <span>

#include "CODE/level/level_controller.h"

namespace burrow {

namespace {

void play_one_of(std::span<engine::AudioStreamPlayer* const> sounds, engine::RandomNumberGenerator& rng) {
  if (sounds.empty()) return;
  engine::AudioStreamPlayer* sound = sounds[static_cast<std::size_t>(rng.randi_range(1, static_cast<int>(sounds.size())) - 1)];
  if (!sound) return;
  sound->pitch_scale = rng.randf_range(0.9f, 1.1f);
  sound->play();
}

}  // namespace

void LevelController::undo_sound() { play_one_of(nodes_.undo_sfx, rng); }

void LevelController::score_sound() { play_one_of(nodes_.audio_score, rng); }

void LevelController::snow_step_sound() { play_one_of(nodes_.snow_step, rng); }

void LevelController::ice_slide_sound() { play_one_of(nodes_.ice_slide, rng); }

}  // namespace burrow

#include "CODE/pieces/rabbit_snow.h"

#include <cstdio>

#include "CODE/pieces/piece_sounds.h"

namespace burrow::pieces {

rabbit_snow::rabbit_snow(std::string name) : rabbit(std::move(name), std::string("rabbit_snow")) {
  for (int i = 1; i <= SNOW_FREE_SOUNDS; ++i) {
    add_sound_player(*this, "Audio_snow_free_" + std::to_string(i), "snow_free_" + std::to_string(i));
  }
}

void rabbit_snow::slide_start(int slide_length, engine::Vec2 new_coords) {
  ice_slide(slide_length, new_coords);
}

void rabbit_snow::wood_slide(const std::string& travel_direction, engine::Vec2 goal) {
  rabbit::slide_start(travel_direction, goal);
}

void rabbit_snow::snow_free() {
  // Free from this moment, whatever becomes of the animation: nothing waits for its end.
  snow = false;
  set_hover_sensitive(false);
  play_at_random_pitch(pick_numbered(*this, "Audio_snow_free_", SNOW_FREE_SOUNDS, rng()), rng(),
                       PITCH_LOW, PITCH_HIGH, "Audio_snow_free_N");
  play_facing("snow_free");
  std::puts("закончили snow_free");
}

bool rabbit_snow::freeing_shows() const {
  return sprite()->is_playing() && has_stem(sprite()->animation(), "snow_free");
}

void rabbit_snow::redraw() {
  // A freeing cut short gives the hover back as its end would; a crying rabbit stays deaf.
  if (freeing_shows() && !crying) set_hover_sensitive(true);
  rabbit::redraw();
}

void rabbit_snow::on_animation_finished(const std::string& animation) {
  if (!has_stem(animation, "snow_free")) {
    rabbit::on_animation_finished(animation);
    return;
  }
  // Sensitive as a rabbit of its state: a rabbit crying over the lost level stays deaf.
  set_hover_sensitive(!crying);
  std::puts("вернули чувствительность");
  rabbit::redraw();
}

std::unique_ptr<rabbit_snow> make_rabbit_snow(std::string name, engine::Vec2 cell_centre,
                                              std::string direction, bool snow) {
  auto piece = std::make_unique<rabbit_snow>(std::move(name));
  piece->position = cell_centre;
  piece->direction = std::move(direction);
  piece->snow = snow;
  return piece;
}

}  // namespace burrow::pieces

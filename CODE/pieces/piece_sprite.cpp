/*
 * Gives a piece its sprite and the hop that lifts it. add_hop_player() hangs an animation player
 * under the sprite and fills it from the hop file, or from the computed arc when that file gives
 * no usable hop.
 */
#include "CODE/pieces/piece_sprite.h"

#include <cstdio>
#include <vector>

#include "engine/files.h"

namespace burrow::pieces {

namespace {

constexpr const char* HOP_FILE = "assets/sprites/hop.json";
constexpr int HOP_KEYS = 8;

// A parabola from the ground up to HOP_HEIGHT and back over the travel's time.
engine::PropertyAnimation built_in_hop() {
  engine::Track lift;
  lift.path = "";
  lift.property = engine::TrackProperty::PositionY;
  // The bound is inclusive: 9 keys for 8 intervals, so the arc both starts and ends at height 0.
  for (int i = 0; i <= HOP_KEYS; ++i) {
    const double t = static_cast<double>(i) / HOP_KEYS;
    // 4t(1 - t) peaks at 1 when t = 0.5, giving the full 5 pixels; at t = 0.25 it is 0.75, so 3.75
    // pixels.
    const float height = HOP_HEIGHT * 4.0f * static_cast<float>(t * (1.0 - t));
    // Negated because y grows downward.
    lift.keys.push_back({t * HOP_LENGTH, engine::TrackValue::of(-height)});
  }
  engine::PropertyAnimation hop;
  hop.name = HOP_ANIMATION;
  hop.length = HOP_LENGTH;
  hop.tracks.push_back(std::move(lift));
  return hop;
}

// The art may ship its own hop; it is optional, so its absence says nothing.
bool load_hop_file(engine::AnimationPlayer& player) {
  auto text = engine::read_file(engine::data_path(HOP_FILE));
  if (!text) return false;
  std::vector<engine::PropertyAnimation> parsed;
  std::string error;
  if (!engine::AnimationPlayer::parse(*text, parsed, error)) {
    std::fprintf(stderr, "piece: bad hop %s: %s; using the built-in hop\n", HOP_FILE,
                 error.c_str());
    return false;
  }
  for (auto& animation : parsed) player.add_animation(std::move(animation));
  // A file that parses but holds no animation named "jump" counts as not loaded, so the built-in
  // arc is still added.
  return player.has_animation(HOP_ANIMATION);
}

}  // namespace

std::string sheet_path(const std::string& sheet) { return "assets/sprites/" + sheet + ".json"; }

void load_sheet(engine::AnimatedSprite& sprite, const std::string& sheet) {
  sprite.load_sprite_frames(sheet_path(sheet));
}

engine::AnimatedSprite* add_piece_sprite(engine::Node& parent, const std::string& sheet, int z) {
  auto* sprite = parent.add<engine::AnimatedSprite>("Sprite");
  load_sheet(*sprite, sheet);
  sprite->z_index = z;
  return sprite;
}

engine::AnimationPlayer* add_hop_player(engine::AnimatedSprite& sprite) {
  auto* player = sprite.add<engine::AnimationPlayer>("Vertical_Player");
  if (!load_hop_file(*player)) player->add_animation(built_in_hop());
  return player;
}

}  // namespace burrow::pieces

/*
 * Loads effect files through a cache and wraps them in players that hang under a piece.
 * pick_numbered() finds a player by the name add_sound_player() gave it, and its result can go
 * straight to play_at_random_pitch(), which accepts null.
 */
#include "CODE/pieces/piece_sounds.h"

#include <cstdio>
#include <map>

namespace burrow::pieces {

engine::SoundPtr piece_sound(const std::string& file) {
  // Lives as long as the program, so pieces built later reuse the loaded sound.
  static std::map<std::string, engine::SoundPtr> loaded;
  if (auto it = loaded.find(file); it != loaded.end()) return it->second;
  // load_sound names the file on failure; the null result is kept so it says so once.
  engine::SoundPtr sound = engine::load_sound("assets/sounds/" + file + ".wav");
  loaded[file] = sound;
  return sound;
}

std::unique_ptr<engine::AudioStreamPlayer> make_sound_player(const std::string& node_name,
                                                             const std::string& file) {
  auto player = std::make_unique<engine::AudioStreamPlayer>(node_name);
  player->stream = piece_sound(file);
  player->bus = "SFX";
  return player;
}

engine::AudioStreamPlayer* add_sound_player(engine::Node& parent, const std::string& node_name,
                                            const std::string& file) {
  return static_cast<engine::AudioStreamPlayer*>(
      parent.add_child(make_sound_player(node_name, file)));
}

void play_at_random_pitch(engine::AudioStreamPlayer* player, engine::RandomNumberGenerator& rng,
                          float low, float high, std::string_view what) {
  // Returns before the pitch is drawn, so a missing player does not advance `rng`.
  if (!player) {
    // A string_view need not end in a zero byte, hence the explicit length.
    std::fprintf(stderr, "piece: sound player %.*s missing\n", static_cast<int>(what.size()),
                 what.data());
    return;
  }
  player->pitch_scale = rng.randf_range(low, high);
  player->play();
}

engine::AudioStreamPlayer* pick_numbered(const engine::Node& owner, const std::string& prefix,
                                         int count, engine::RandomNumberGenerator& rng) {
  // Numbering starts at 1: a count of 8 picks from <prefix>1 to <prefix>8.
  const int n = rng.randi_range(1, count);
  return owner.get<engine::AudioStreamPlayer>(prefix + std::to_string(n));
}

}  // namespace burrow::pieces

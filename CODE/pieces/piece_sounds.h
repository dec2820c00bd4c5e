#pragma once
// The pieces' sound players: loading the effect files once, picking one of a numbered set
// and playing at a pitch drawn from a range, so repeated sounds never sound stamped.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/random.h"

namespace burrow::pieces {

constexpr float PITCH_LOW = 0.9f;
constexpr float PITCH_HIGH = 1.1f;
// Logs roll a little lower than everything else.
constexpr float ROLL_PITCH_LOW = 0.8f;
constexpr float ROLL_PITCH_HIGH = 1.0f;

// assets/sounds/<file>.wav, loaded once. A missing or bad file prints one message and
// gives null; a player without a stream plays silence.
engine::SoundPtr piece_sound(const std::string& file);

// A sound player named `node_name` on the "SFX" bus playing `file`.
std::unique_ptr<engine::AudioStreamPlayer> make_sound_player(const std::string& node_name,
                                                             const std::string& file);
engine::AudioStreamPlayer* add_sound_player(engine::Node& parent, const std::string& node_name,
                                            const std::string& file);

// Plays `player` at a pitch drawn uniformly from [low, high]. A missing player prints a
// message naming `what` instead.
void play_at_random_pitch(engine::AudioStreamPlayer* player, engine::RandomNumberGenerator& rng,
                          float low, float high, std::string_view what);

// One of the children `<prefix>1` .. `<prefix><count>` of `owner`, chosen uniformly.
engine::AudioStreamPlayer* pick_numbered(const engine::Node& owner, const std::string& prefix,
                                         int count, engine::RandomNumberGenerator& rng);

}  // namespace burrow::pieces

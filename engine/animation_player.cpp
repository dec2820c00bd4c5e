/*
 * Turns JSON into keyframed animations and plays them by writing sampled values into nodes found
 * from the player's parent. Loading parses and checks a whole file before the first animation is
 * stored under its name. Playback keeps only the current name, a position and a playing flag, and
 * looks the animation up again on each use. Starting, seeking and the per-frame step all reach the
 * nodes through apply, which samples every track at one time and hands the values to set_property.
 */
#include "engine/animation_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/animated_sprite.h"
#include "engine/files.h"
#include "engine/json_text.h"
#include "engine/node2d.h"
#include "engine/sprite.h"

namespace engine {

namespace {

using nlohmann::json;

// Records what is wrong; a parser returns the result: `return reject(error, "...")`.
bool reject(std::string& error, std::string what) {
  error = std::move(what);
  return false;
}

bool always_discrete(TrackProperty p) { return p == TrackProperty::Visible || p == TrackProperty::Frame; }

// How many leading floats of a TrackValue the property uses, and so the JSON shape parse_value
// accepts: 2 for [x, y], 4 for [r, g, b, a], 1 for a bare value.
int value_width(TrackProperty p) {
  switch (p) {
    case TrackProperty::Position:
    case TrackProperty::Scale: return 2;
    case TrackProperty::Modulate: return 4;
    default: return 1;
  }
}

void set_property(Node& target, TrackProperty p, const TrackValue& value) {
  const float* v = value.v;
  if (p == TrackProperty::Frame) {
    // Frame indices travel as floats, so round to the nearest: 2.9999 has to give frame 3, where a
    // plain cast would give 2.
    const int frame = static_cast<int>(std::lround(v[0]));
    // Frame is handled ahead of the Node2D cast because it lives on the sprite types. A target of
    // neither type is left as it is.
    if (auto* animated = dynamic_cast<AnimatedSprite*>(&target)) animated->set_frame(frame);
    else if (auto* sprite = dynamic_cast<Sprite*>(&target)) sprite->frame = frame;
    return;
  }
  auto* item = dynamic_cast<Node2D*>(&target);
  if (!item) return;
  switch (p) {
    case TrackProperty::Position: item->position = {v[0], v[1]}; break;
    case TrackProperty::PositionX: item->position.x = v[0]; break;
    case TrackProperty::PositionY: item->position.y = v[0]; break;
    case TrackProperty::Scale: item->scale = {v[0], v[1]}; break;
    case TrackProperty::Modulate: item->modulate = {v[0], v[1], v[2], v[3]}; break;
    case TrackProperty::ModulateA: item->modulate.a = v[0]; break;
    // The bool travels as 0 or 1, so the halfway mark tells them apart.
    case TrackProperty::Visible: item->set_visible(v[0] > 0.5f); break;
    case TrackProperty::Rotation: item->rotation = v[0]; break;
    case TrackProperty::Frame: break;
  }
}

// Fails without a message, since only the caller knows which key it is reading. Components past
// the property's width keep the 0 they had in `out`.
bool parse_value(const json& j, TrackProperty p, TrackValue& out) {
  const int width = value_width(p);
  if (p == TrackProperty::Visible) {
    if (!j.is_boolean()) return false;
    out = TrackValue::of(j.get<bool>() ? 1.0f : 0.0f);
    return true;
  }
  if (width == 1) {
    if (!j.is_number()) return false;
    out = TrackValue::of(j.get<float>());
    return true;
  }
  // The length must match exactly: [1, 1, 1] is refused for modulate, which needs its alpha too.
  if (!j.is_array() || static_cast<int>(j.size()) != width) return false;
  for (int i = 0; i < width; ++i) {
    if (!j[i].is_number()) return false;
    out.v[i] = j[i].get<float>();
  }
  return true;
}

// `where` is the JSON path so far, such as animations.walk.tracks[0], and each message adds the
// field to it. On failure `track` may be half filled, so the caller must drop it.
bool parse_track(const json& t, Track& track, std::string& error, const std::string& where) {
  if (!t.is_object()) return reject(error, where + " is not an object");
  if (t.contains("path") && !t["path"].is_string()) return reject(error, where + ".path must be a string");
  track.path = t.value("path", "");
  if (!t.contains("property") || !t["property"].is_string()) return reject(error, where + ".property missing");
  auto property = track_property_from_name(t["property"].get<std::string>());
  if (!property) return reject(error, where + ".property \"" + t["property"].get<std::string>() + "\" is unknown");
  // Has to be set before the keys are read: parse_value picks the accepted shape by it.
  track.property = *property;
  const std::string interpolation = t.value("interpolation", "linear");
  if (interpolation != "linear" && interpolation != "discrete")
    return reject(error, where + ".interpolation must be \"linear\" or \"discrete\"");
  track.discrete = interpolation == "discrete";
  if (!t.contains("keys") || !t["keys"].is_array()) return reject(error, where + ".keys must be an array");
  for (std::size_t i = 0; i < t["keys"].size(); ++i) {
    const json& k = t["keys"][i];
    Keyframe key;
    // The order of these tests matters: k[0] is looked at only once k is known to be a pair, and
    // read as a number only once it is one.
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || k[0].get<double>() < 0 ||
        !parse_value(k[1], track.property, key.value))
      return reject(error, where + ".keys[" + std::to_string(i) + "] must be [time, value] with a value fitting the property");
    key.time = k[0].get<double>();
    track.keys.push_back(key);
  }
  // sample searches by time and needs this order. Stability keeps keys of equal time in file
  // order, which allows jumps: with A then B both at 1.0 between other keys, the value runs up to
  // A and is B from 1.0 on.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

// Keys later than `length` are accepted. Playback stops short of them, yet they still shape what
// comes before: keys at 0 and 2 with length 1 get halfway.
bool parse_animation(const std::string& name, const json& a, PropertyAnimation& out, std::string& error) {
  const std::string where = "animations." + name;
  if (!a.is_object()) return reject(error, where + " is not an object");
  out.name = name;
  // Zero is refused because process wraps a loop with fmod by the length, and fmod by 0 gives NaN.
  if (!a.contains("length") || !a["length"].is_number() || !(a["length"].get<double>() > 0))
    return reject(error, where + ".length must be a number > 0");
  out.length = a["length"].get<double>();
  if (a.contains("loop") && !a["loop"].is_boolean()) return reject(error, where + ".loop must be true or false");
  out.loop = a.value("loop", false);
  if (!a.contains("tracks") || !a["tracks"].is_array()) return reject(error, where + ".tracks must be an array");
  for (std::size_t i = 0; i < a["tracks"].size(); ++i) {
    Track track;
    if (!parse_track(a["tracks"][i], track, error, where + ".tracks[" + std::to_string(i) + "]")) return false;
    out.tracks.push_back(std::move(track));
  }
  return true;
}

}  // namespace

std::optional<TrackProperty> track_property_from_name(const std::string& name) {
  static const std::map<std::string, TrackProperty> NAMES = {
      {"position", TrackProperty::Position},   {"position:x", TrackProperty::PositionX},
      {"position:y", TrackProperty::PositionY}, {"scale", TrackProperty::Scale},
      {"modulate", TrackProperty::Modulate},   {"modulate:a", TrackProperty::ModulateA},
      {"visible", TrackProperty::Visible},     {"rotation", TrackProperty::Rotation},
      {"frame", TrackProperty::Frame}};
  auto it = NAMES.find(name);
  if (it == NAMES.end()) return std::nullopt;
  return it->second;
}

// Before the first key and after the last one the nearest key's value holds, so nothing is
// extrapolated and a single key acts as a constant.
std::optional<TrackValue> Track::sample(double t) const {
  if (keys.empty()) return std::nullopt;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The first key strictly later than t. The two returns above leave t between the first and last
  // key times, so `next` is neither begin() nor end() and `next - 1` exists.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double time, const Keyframe& k) { return time < k.time; });
  auto prev = next - 1;
  if (discrete || always_discrete(property)) return prev->value;
  const double span = next->time - prev->time;
  // Keys 10 at 0.5 and 20 at 1.5, sampled at 0.75: f is 0.25 and the value 12.5.
  const float f = span > 0 ? static_cast<float>((t - prev->time) / span) : 1.0f;
  TrackValue out;
  // All four components are blended whatever the property's width; unused ones are 0 in parsed
  // keys and stay 0.
  for (int i = 0; i < 4; ++i) out.v[i] = prev->value.v[i] + (next->value.v[i] - prev->value.v[i]) * f;
  return out;
}

// An animation of the same name is replaced. If it is the current one, playback goes on at the
// same position with the new tracks, as the player remembers the name and not the object.
void AnimationPlayer::add_animation(PropertyAnimation animation) {
  std::string name = animation.name;
  animations_[name] = std::move(animation);
}

// Appends to `out`, which may already hold the earlier animations when a later one fails.
bool AnimationPlayer::parse(const std::string& json_text, std::vector<PropertyAnimation>& out, std::string& error) {
  std::string problem;
  json j = parse_json_text(json_text, &problem);
  if (j.is_discarded()) return reject(error, problem);
  if (!j.is_object() || !j.contains("animations") || !j["animations"].is_object())
    return reject(error, "field \"animations\" missing or not an object");
  for (const auto& [name, a] : j["animations"].items()) {
    PropertyAnimation animation;
    if (!parse_animation(name, a, animation, error)) return false;
    out.push_back(std::move(animation));
  }
  return true;
}

bool AnimationPlayer::load(const std::string& path) {
  const std::string full = data_path(path);
  std::string problem;
  auto text = read_file(full, &problem);
  if (!text) {
    std::fprintf(stderr, "engine: cannot read animations %s: %s\n", full.c_str(), problem.c_str());
    return false;
  }
  // Collected apart from animations_, so an error in the third animation keeps the first two out
  // of the player as well.
  std::vector<PropertyAnimation> parsed;
  std::string error;
  if (!parse(*text, parsed, error)) {
    std::fprintf(stderr, "engine: bad animations %s: %s\n", full.c_str(), error.c_str());
    return false;
  }
  for (auto& a : parsed) add_animation(std::move(a));
  return true;
}

void AnimationPlayer::play(const std::string& name) {
  auto it = animations_.find(name);
  if (it == animations_.end()) {
    std::fprintf(stderr, "engine: %s has no animation \"%s\"\n", path().c_str(), name.c_str());
    return;
  }
  // Only a running animation is left alone. After stop or a finished run, the same name starts
  // again from 0 rather than resuming.
  if (name == current_ && playing_) return;
  current_ = name;
  playing_ = true;
  position_ = 0.0;
  apply(it->second, 0.0);
}

void AnimationPlayer::stop() { playing_ = false; }

// Works while stopped too and leaves the playing flag as it was. Seeking to the end does not emit
// animation_finished; only process does.
void AnimationPlayer::seek(double t) {
  auto it = animations_.find(current_);
  if (it == animations_.end()) return;
  position_ = std::clamp(t, 0.0, it->second.length);
  apply(it->second, position_);
}

void AnimationPlayer::ready() {
  if (!autoplay.empty()) play(autoplay);
}

void AnimationPlayer::process(double delta) {
  if (!playing_) return;
  auto it = animations_.find(current_);
  if (it == animations_.end()) return;
  const PropertyAnimation& animation = it->second;
  position_ += delta * speed_scale;
  if (position_ < animation.length) {
    apply(animation, position_);
    return;
  }
  if (animation.loop) {
    // fmod keeps the overshoot, so loops don't drift: length 1.0, position 0.9, delta 0.05 at
    // speed 4 reaches 1.1 and goes on at 0.1. A step longer than several rounds wraps as well.
    position_ = std::fmod(position_, animation.length);
    apply(animation, position_);
    return;
  }
  // Clamped so that the values at the end are applied exactly, however far the step overshot.
  position_ = animation.length;
  apply(animation, position_);
  // Cleared before the signal, so a handler can call play and its new state is not overwritten
  // here. The name is copied because the signal passes a reference and play would change current_
  // under the remaining handlers.
  playing_ = false;
  const std::string finished = current_;
  animation_finished.emit(finished);
}

// A looping animation doesn't count as busy: it has no end of its own that a caller could wait
// for.
bool AnimationPlayer::is_busy() const {
  if (!playing_) return false;
  auto it = animations_.find(current_);
  return it != animations_.end() && !it->second.loop;
}

// Paths are resolved on each call, so targets may come and go between frames; a track without a
// target is skipped. Tracks apply in order, and a later position:x overrides the x of an earlier
// position.
void AnimationPlayer::apply(const PropertyAnimation& animation, double t) {
  Node* base = parent();
  if (!base) return;
  for (const Track& track : animation.tracks) {
    Node* target = track.path.empty() ? base : base->get_node(track.path);
    if (!target) continue;
    if (auto value = track.sample(t)) set_property(*target, track.property, *value);
  }
}

}  // namespace engine

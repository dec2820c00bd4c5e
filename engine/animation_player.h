#pragma once
// Property animation: named animations of keyframed tracks that set properties of nodes
// (position, scale, tint, visibility, rotation, sprite frame) over time. Built in code or
// loaded from JSON (docs/formats.md). Track paths are relative to the player's parent.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace engine {

enum class TrackProperty { Position, PositionX, PositionY, Scale, Modulate, ModulateA, Visible, Rotation, Frame };

// "position", "position:x", ... ; nothing for an unknown name.
std::optional<TrackProperty> track_property_from_name(const std::string& name);

// Up to four numbers: a float, a Vec2, a Color, a bool (0/1) or a frame index.
struct TrackValue {
  float v[4] = {0, 0, 0, 0};
  static TrackValue of(float x) { return {{x, 0, 0, 0}}; }
  static TrackValue of(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
  static TrackValue of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
};

struct Keyframe {
  double time = 0.0;
  TrackValue value;
};

struct Track {
  std::string path;  // target node, relative to the player's parent ("" or "." is the parent)
  TrackProperty property = TrackProperty::Position;
  bool discrete = false;  // hold each key until the next; visible and frame always are
  std::vector<Keyframe> keys;  // sorted by time
  // The value at time t (nothing when the track has no key).
  std::optional<TrackValue> sample(double t) const;
};

struct PropertyAnimation {
  std::string name;
  double length = 1.0;
  bool loop = false;
  std::vector<Track> tracks;
};

class AnimationPlayer : public Node {
 public:
  using Node::Node;

  void add_animation(PropertyAnimation animation);
  bool has_animation(const std::string& name) const { return animations_.contains(name); }
  // Adds every animation of a JSON file; false (with a message naming file and field) on error.
  bool load(const std::string& path);
  static bool parse(const std::string& json_text, std::vector<PropertyAnimation>& out, std::string& error);

  // Playing the animation already playing runs on; another starts at time 0 and applies
  // its first values at once. An unknown name prints a message and changes nothing.
  void play(const std::string& name);
  // Stops where it is (the properties keep their current values).
  void stop();
  bool is_playing() const { return playing_; }
  const std::string& current_animation() const { return current_; }
  double current_position() const { return position_; }
  // Jumps to time t of the current animation and applies it.
  void seek(double t);

  double speed_scale = 1.0;
  std::string autoplay;

  Signal<const std::string&> animation_finished;

  void ready() override;
  void process(double delta) override;
  bool is_busy() const override;

 private:
  void apply(const PropertyAnimation& animation, double t);

  std::map<std::string, PropertyAnimation> animations_;
  std::string current_;
  double position_ = 0.0;
  bool playing_ = false;
};

}  // namespace engine

#pragma once
// A sprite that plays named animations from a SpriteFrames sheet.
//
// Rules the pieces rely on:
// - `frame_changed` fires whenever the shown frame index changes, including the switch to
//   frame 0 when play() starts a different animation, and a loop's jump back to frame 0.
// - `animation_finished` fires once when a non-looping animation has shown its last frame
//   for a frame's time; the sprite then stops on that last frame. A looping one never ends.
// - play() of the animation already playing changes nothing: it runs on from its current
//   frame. Any other play() (another animation, or the same one after it ended or was
//   stopped) starts at frame 0.
// - play() of a name the sheet lacks prints a message (once per name) and keeps the
//   current animation.
#include <set>
#include <string>

#include "engine/node2d.h"
#include "engine/signal.h"
#include "engine/sprite_frames.h"

namespace engine {

class AnimatedSprite : public Node2D {
 public:
  using Node2D::Node2D;

  void set_sprite_frames(SpriteFramesPtr frames);
  // Loads the sheet's animation JSON; false (with a message) when it cannot be used.
  bool load_sprite_frames(const std::string& path);
  const SpriteFramesPtr& sprite_frames() const { return frames_; }

  void play(const std::string& name);
  void stop();
  const std::string& animation() const { return animation_; }
  int frame() const { return frame_; }
  // Shows frame `index` of the current animation (clamped), keeping the play state.
  void set_frame(int index);
  bool is_playing() const { return playing_; }

  double speed_scale = 1.0;
  bool centered = true;  // the sheet's origin on the position; else the frame's top-left
  Vec2 offset{0, 0};
  bool flip_h = false;
  bool flip_v = false;
  // Starts this animation when the sprite enters the tree (if set and nothing plays).
  std::string autoplay;

  Signal<> frame_changed;
  Signal<> animation_finished;

  void ready() override;
  void process(double delta) override;
  // A non-looping animation under way keeps "run until idle" waiting.
  bool is_busy() const override;
  void draw(Renderer& renderer, const Transform2D& at, Color tint) override;

 private:
  const SpriteAnimation* current() const;
  void change_frame(int index);
  // One frame's time has passed: next frame, loop, or the end. False when it ended.
  bool advance();

  SpriteFramesPtr frames_;
  std::string animation_;
  int frame_ = 0;
  double elapsed_ = 0.0;  // time spent on the current frame
  bool playing_ = false;
  std::set<std::string> reported_unknown_;
};

}  // namespace engine

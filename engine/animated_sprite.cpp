/*
 * Steps a sprite through the frames of a named animation and draws the current one from a sheet.
 * process() collects elapsed time and calls advance() once per frame time due, which moves on,
 * loops or ends the animation and emits the signals. Handlers may call back into the sprite or
 * even destroy it, so state is updated before each emit and checked again afterwards.
 */
#include "engine/animated_sprite.h"

#include <algorithm>
#include <cstdio>

#include "engine/renderer.h"

namespace engine {

// Leaves the animation name as it was and emits nothing. The sprite is stopped afterwards, so
// play() must follow, or autoplay at ready().
void AnimatedSprite::set_sprite_frames(SpriteFramesPtr frames) {
  frames_ = std::move(frames);
  playing_ = false;
  frame_ = 0;
  elapsed_ = 0.0;
}

bool AnimatedSprite::load_sprite_frames(const std::string& path) {
  auto frames = SpriteFrames::load(path);
  if (!frames) return false;
  set_sprite_frames(std::move(frames));
  return true;
}

const SpriteAnimation* AnimatedSprite::current() const {
  return frames_ ? frames_->animation(animation_) : nullptr;
}

void AnimatedSprite::play(const std::string& name) {
  if (!frames_ || !frames_->has_animation(name)) {
    if (reported_unknown_.insert(name).second)
      std::fprintf(stderr, "engine: %s has no animation \"%s\"%s%s; keeping \"%s\"\n", path().c_str(), name.c_str(),
                   frames_ ? " in " : "", frames_ ? frames_->texture.c_str() : "", animation_.c_str());
    return;
  }
  if (name == animation_ && playing_) return;
  animation_ = name;
  playing_ = true;
  elapsed_ = 0.0;
  frame_ = 0;
  frame_changed.emit();
}

void AnimatedSprite::stop() { playing_ = false; }

void AnimatedSprite::set_frame(int index) {
  const SpriteAnimation* anim = current();
  if (!anim) return;
  index = std::clamp(index, 0, static_cast<int>(anim->frames.size()) - 1);
  elapsed_ = 0.0;
  if (index != frame_) change_frame(index);
}

void AnimatedSprite::change_frame(int index) {
  frame_ = index;
  frame_changed.emit();
}

void AnimatedSprite::ready() {
  if (!autoplay.empty() && !playing_) play(autoplay);
}

// The caller must have checked that current() is not null. No member is touched after an emit, as
// a handler may have destroyed the sprite.
bool AnimatedSprite::advance() {
  const SpriteAnimation* anim = current();
  const int last = static_cast<int>(anim->frames.size()) - 1;
  if (frame_ < last) {
    change_frame(frame_ + 1);
    return true;
  }
  if (anim->loop) {
    // A one-frame loop stays on frame 0 without emitting, since the shown index does not change.
    if (last > 0) change_frame(0);
    return true;
  }
  // Cleared before the emit so that a handler can call play() for this same animation and have it
  // start again.
  playing_ = false;
  animation_finished.emit();
  return false;
}

void AnimatedSprite::process(double delta) {
  const SpriteAnimation* anim = current();
  if (!playing_ || !anim || anim->fps <= 0 || speed_scale <= 0) return;
  // At 10 fps and speed_scale 2 a frame lasts 0.05 s; a delta of 0.12 then advances two frames and
  // carries 0.02 over.
  const double frame_time = 1.0 / (anim->fps * speed_scale);
  elapsed_ += delta;
  // Several frames may pass in one long step; stop early if a handler changed the
  // animation (it then starts its own timing).
  while (playing_ && elapsed_ >= frame_time) {
    elapsed_ -= frame_time;
    const std::string playing_now = animation_;
    const auto lifetime = this->lifetime();
    if (!advance()) break;
    // The lifetime is tested first because members cannot be read once the sprite is gone. An
    // elapsed_ of 0 reveals a restart of the same animation or a set_frame() call; if it is merely
    // an exact remainder, no further frame is due anyway.
    if (lifetime.expired() || animation_ != playing_now || elapsed_ == 0.0) break;
  }
}

bool AnimatedSprite::is_busy() const {
  const SpriteAnimation* anim = current();
  // An animation without a positive fps never advances, so counting it as busy would mean waiting
  // for an end that cannot come.
  return playing_ && anim && !anim->loop && anim->fps > 0;
}

void AnimatedSprite::draw(Renderer& renderer, const Transform2D& at, Color tint) {
  const SpriteAnimation* anim = current();
  if (!anim || anim->frames.empty()) return;
  const TextureInfo& tex = renderer.texture(frames_->texture);
  const int fw = frames_->frame_width, fh = frames_->frame_height;
  const int columns = std::max(tex.width / fw, 1);
  const int index = anim->frames[std::clamp(frame_, 0, static_cast<int>(anim->frames.size()) - 1)];
  Vec2 size{static_cast<float>(fw), static_cast<float>(fh)};
  Vec2 top_left = offset - (centered ? frames_->origin : Vec2{0, 0});
  // Frames are numbered row by row: with 4 columns of 64 by 64 frames, index 6 is column 2, row 1,
  // at {128, 64}.
  Rect2i src{(index % columns) * fw, (index / columns) * fh, fw, fh};
  renderer.draw_texture(tex, src, DrawSpec{top_left, size, flip_h, flip_v, rotation}, at, tint);
}

}  // namespace engine

/*
 * Runs a scene tree frame by frame on request. Injected events wait in scheduled_, one entry per
 * frame, and pointer warps made by the game wait in warps_; pump_events merges both into the
 * tree's input. step_frames then advances the clock, steps the tree, draws and presents. The pixel
 * readers go through ensure_pixels, which redraws the tree when pixels_current_ says the surface
 * is stale. A tree must be attached first: without one, stepping does nothing.
 */
#include "engine/backends/headless/headless_platform.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform() {
  make_target({704, 416});
  set_window_control(this);
}

HeadlessPlatform::~HeadlessPlatform() {
  set_window_control(nullptr);
  detach();
  renderer_.reset(nullptr);
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessPlatform::make_target(Vec2i size) {
  // An empty size keeps the old target, so surface_ stays usable.
  if (size.x <= 0 || size.y <= 0) return;
  // Released from user to used: renderer_ holds the SDL renderer, which in turn draws into the
  // surface. The destructor keeps the same order.
  renderer_.reset(nullptr);
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  sdl_renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!sdl_renderer_) std::fprintf(stderr, "engine: headless renderer unavailable: %s\n", SDL_GetError());
  renderer_.reset(sdl_renderer_);
  pixels_current_ = false;
}

void HeadlessPlatform::attach(SceneTree& tree) {
  tree_ = &tree;
  // The tree may go before the platform does.
  tree.root().tree_exiting.connect(alive_, [this] { detach(); });
  Input& input = tree.input();
  input.on_warp = [this](Vec2 p) {
    // The relative motion is worked out now, while pointer_ still holds the old place: a warp from
    // (10, 10) to (50, 10) records (40, 0).
    warps_.push_back(InputEvent{MouseMotionEvent{p, p - pointer_, true}});
    pointer_ = p;
  };
  input.on_mouse_visibility = [](bool) {};
  tree.view_size_changed.connect(alive_, [this](Vec2i size) { make_target(size); });
  // The signal reports only later changes, so a tree that already has another size is matched
  // here.
  if (surface_ && (surface_->w != tree.view_size().x || surface_->h != tree.view_size().y)) make_target(tree.view_size());
}

void HeadlessPlatform::detach() {
  if (tree_) {
    tree_->input().on_warp = nullptr;
    tree_->input().on_mouse_visibility = nullptr;
  }
  tree_ = nullptr;
}

void HeadlessPlatform::schedule(std::vector<InputEvent> frame_events) { scheduled_.push_back(std::move(frame_events)); }

void HeadlessPlatform::inject_mouse_move(Vec2 position) {
  schedule({InputEvent{MouseMotionEvent{position, {0, 0}, false}}});
}

void HeadlessPlatform::inject_click(Vec2 position, MouseButton button) {
  schedule({InputEvent{MouseMotionEvent{position, {0, 0}, false}},
            InputEvent{MouseButtonEvent{button, true, position, false}}});
  schedule({InputEvent{MouseButtonEvent{button, false, position, false}}});
}

void HeadlessPlatform::inject_key(int keycode) {
  schedule({InputEvent{KeyEvent{keycode, true, false}}});
  schedule({InputEvent{KeyEvent{keycode, false, false}}});
}

void HeadlessPlatform::inject_event(const InputEvent& event) { schedule({event}); }

void HeadlessPlatform::inject_frame(std::vector<InputEvent> events) { schedule(std::move(events)); }

bool HeadlessPlatform::pump_events() {
  if (!tree_) return true;
  // Taken out before delivery, because a handler may warp the pointer again: that warp lands in
  // warps_ for the next frame instead of growing the list being walked.
  std::vector<InputEvent> now = std::move(warps_);
  warps_.clear();
  if (!scheduled_.empty()) {
    for (auto& e : scheduled_.front()) now.push_back(std::move(e));
    scheduled_.pop_front();
  }
  for (auto& e : now) {
    if (auto* m = std::get_if<MouseMotionEvent>(&e.data)) {
      // Injected moves carry a zero relative motion, filled in here from the previous position. A
      // warp keeps its own, since pointer_ has already moved to its target and the difference
      // would come out as zero.
      if (!m->from_warp) m->relative = m->position - pointer_;
      pointer_ = m->position;
    }
    tree_->input().parse_event(e);
  }
  return true;
}

void HeadlessPlatform::present() {
  if (sdl_renderer_) SDL_RenderPresent(sdl_renderer_);
  // The null audio device: consume one frame's worth of samples so voices end on time.
  if (tree_) {
    // Rounded to the nearest whole sample; a rate of 48000 would give 800.
    audio_scratch_.resize(static_cast<std::size_t>(Mixer::RATE * FRAME_TIME + 0.5));
    tree_->mixer().mix(audio_scratch_.data(), static_cast<int>(audio_scratch_.size()));
  }
}

void HeadlessPlatform::step_frames(int count) {
  // tree_ is tested on each pass because a step may end the tree, and detach then clears it.
  for (int i = 0; i < count && tree_; ++i) {
    pump_events();
    // Counted before the step, so now_seconds() already gives this frame's time while the tree
    // runs.
    ++frames_;
    tree_->step(FRAME_TIME);
    draw_frame();
    present();
  }
}

void HeadlessPlatform::draw_frame() {
  if (!tree_) return;
  renderer_.set_rasterize(rasterize_every_frame);
  renderer_.draw_tree(*tree_);
  pixels_current_ = rasterize_every_frame;
}

void HeadlessPlatform::ensure_pixels() {
  if (pixels_current_ || !tree_) return;
  renderer_.set_rasterize(true);
  // Draws the tree as it is now, including changes made since the last step.
  renderer_.draw_tree(*tree_);
  renderer_.set_rasterize(rasterize_every_frame);
  // SDL may queue drawing commands; the flush makes them reach the surface before it is read.
  if (sdl_renderer_) SDL_RenderFlush(sdl_renderer_);
  pixels_current_ = true;
}

SDL_Surface* HeadlessPlatform::frame_surface() {
  ensure_pixels();
  return surface_;
}

bool HeadlessPlatform::run_until_idle(double max_seconds) {
  // Rounded to whole frames: 30 seconds allow 1800.
  const auto limit = static_cast<std::uint64_t>(max_seconds / FRAME_TIME + 0.5);
  for (std::uint64_t n = 0; n < limit; ++n) {
    // Tested before stepping, so a tree that is already idle returns true without using a frame.
    if (scheduled_.empty() && warps_.empty() && tree_ && tree_->is_idle()) return true;
    step_frames(1);
  }
  return scheduled_.empty() && tree_ && tree_->is_idle();
}

bool HeadlessPlatform::save_png(const std::string& path) {
  ensure_pixels();
  if (!surface_) return false;
  if (sdl_renderer_) SDL_RenderFlush(sdl_renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    std::fprintf(stderr, "engine: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

Color HeadlessPlatform::pixel(int x, int y) {
  ensure_pixels();
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  if (sdl_renderer_) SDL_RenderFlush(sdl_renderer_);
  // The pitch counts bytes and may include padding, so the row is found in bytes before x counts
  // 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
  return Color::from_rgba8(r, g, b, a);
}

}  // namespace engine

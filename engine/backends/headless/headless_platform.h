#pragma once
// The test backend: no window and no audio device. It draws with SDL's software renderer
// into a surface of the view size, keeps a virtual clock stepped by a fixed 1/60 s, pulls
// the mixer at the audio rate in virtual time (so sounds end), and plays back injected
// input, one scheduled frame after another.
//
// Every frame is drawn, but pixels are only written for a frame that is looked at
// (pixel(), save_png(), frame_surface()): that frame is drawn again, fully, from the same
// state. Software rasterizing is nearly all of a headless frame's cost.
#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/input_event.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "engine/signal.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  static constexpr double FRAME_TIME = 1.0 / 60.0;

  HeadlessPlatform();
  ~HeadlessPlatform() override;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  void attach(SceneTree& tree) override;
  bool pump_events() override;
  double now_seconds() override { return static_cast<double>(frames_) * FRAME_TIME; }
  Renderer& renderer() override { return renderer_; }
  void present() override;
  bool save_png(const std::string& path) override;

  void set_window_mode(WindowMode mode) override { mode_ = mode; }
  WindowMode window_mode() const override { return mode_; }

  // Each injection is played after those before it: a click is a move and a press in one
  // frame and the release in the next; a key is a press, then a release.
  void inject_mouse_move(Vec2 position);
  void inject_click(Vec2 position, MouseButton button = MouseButton::Left);
  void inject_key(int keycode);
  void inject_event(const InputEvent& event);  // delivered alone in a frame of its own
  void inject_frame(std::vector<InputEvent> events);  // delivered together in one frame
  std::size_t pending_input_frames() const { return scheduled_.size(); }

  // One frame = pending input, tree.step(1/60), drawing.
  void step_frames(int count);
  // Steps until no input is scheduled and the tree is idle; false if `max_seconds` of
  // virtual time ran out first.
  bool run_until_idle(double max_seconds = 30.0);

  // The last drawn frame (ARGB8888, the view's size).
  SDL_Surface* frame_surface();
  Color pixel(int x, int y);
  // true: write the pixels of every frame (slower; as a window would).
  bool rasterize_every_frame = false;
  std::uint64_t frames() const { return frames_; }

 private:
  void detach();
  void make_target(Vec2i size);
  void draw_frame();
  // Writes the pixels of the current frame if they were skipped.
  void ensure_pixels();
  void schedule(std::vector<InputEvent> frame_events);

  SceneTree* tree_ = nullptr;
  Tracked alive_;  // connections to the tree end with the platform
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  Renderer renderer_;
  std::uint64_t frames_ = 0;
  bool pixels_current_ = false;
  WindowMode mode_ = WindowMode::Windowed;
  std::deque<std::vector<InputEvent>> scheduled_;
  std::vector<InputEvent> warps_;  // pointer warps, reported in the next frame
  Vec2 pointer_{0, 0};
  std::vector<float> audio_scratch_;
};

}  // namespace engine

#pragma once
// The real backend: an SDL2 window with an accelerated, vsynced renderer scaled by whole
// numbers (nearest neighbour, letterboxed), the audio device feeding the mixer, keyboard,
// mouse and game controllers.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"
#include "engine/signal.h"

namespace engine {

class Input;
class Mixer;

struct SdlPlatformConfig {
  std::string title = "Burrow";
  Vec2i view_size{704, 416};
  int window_scale = 2;  // the windowed size is view_size * window_scale
  WindowMode mode = WindowMode::Windowed;
  bool audio = true;
  // Keep the window as opened whatever mode the game asks for (recorded, not applied).
  // Screenshot runs use it: under Xvfb no window manager carries out a fullscreen request,
  // and SDL would draw for a window size the X window never got.
  bool fixed_window = false;
};

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const SdlPlatformConfig& config = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL could not give a window and renderer (the reason was printed).
  bool ok() const { return renderer_sdl_ != nullptr; }
  SDL_Window* window() const { return window_; }

  void attach(SceneTree& tree) override;
  bool pump_events() override;
  double now_seconds() override;
  Renderer& renderer() override { return renderer_; }
  void present() override;

  void set_window_mode(WindowMode mode) override;
  WindowMode window_mode() const override { return mode_; }

 private:
  bool init_subsystem(Uint32 flags, const char* what);
  void detach();
  void apply_view_size(Vec2i size);
  void open_audio(Mixer& mixer);
  void translate(const SDL_Event& e, Input& input);
  void add_controller(int index, Input& input);
  void remove_controller(SDL_JoystickID id, Input& input);
  void warp_to(Vec2 logical);
  Vec2 to_logical(Uint32 window_id, int x, int y) const;
  static void audio_callback(void* self, Uint8* stream, int len);

  SdlPlatformConfig config_;
  Uint32 subsystems_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_sdl_ = nullptr;
  Renderer renderer_;
  SceneTree* tree_ = nullptr;
  Tracked alive_;  // connections to the tree end with the platform
  WindowMode mode_ = WindowMode::Windowed;
  Vec2i view_{704, 416};
  bool vsync_ = false;
  double last_present_ = 0.0;

  SDL_AudioDeviceID audio_device_ = 0;
  int audio_channels_ = 2;
  Mixer* mixer_ = nullptr;
  std::vector<float> mono_;

  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  bool warp_pending_ = false;
  Vec2 warp_target_{0, 0};
  Uint64 warp_time_ = 0;
  Vec2 mouse_{0, 0};
};

}  // namespace engine

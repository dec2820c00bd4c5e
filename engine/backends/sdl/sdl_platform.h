#pragma once
// The real backend: an SDL2 window with an accelerated, vsynced renderer, the audio device
// feeding the mixer, keyboard, mouse and game controllers. Each frame is drawn at the
// view's size into a texture and placed on the window by `place_view` (whole-number
// nearest-neighbour enlargement, then a smooth step to the largest size that fits; the
// enlargement is done a band of rows at a time, so its picture stays small).
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"
#include "engine/signal.h"
#include "engine/view_placement.h"

namespace engine {

class Input;
class Mixer;

struct SdlPlatformConfig {
  std::string title = "Burrow";
  Vec2i view_size{704, 416};
  // The windowed size is view_size * window_scale, shrunk (keeping its shape) to the
  // display's usable area.
  int window_scale = 2;
  WindowMode mode = WindowMode::Windowed;
  bool audio = true;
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
  void draw(SceneTree& tree) override;
  void present() override;

  void set_window_mode(WindowMode mode) override;
  WindowMode window_mode() const override { return mode_; }
  // Where the view was put on the window last (at the last frame or size change).
  const ViewPlacement& placement() const { return placement_; }

 private:
  bool init_subsystem(Uint32 flags, const char* what);
  void detach();
  void apply_view_size(Vec2i size);
  void place_view_on_window();
  void place_view_and_targets();
  SDL_Texture* target_texture(SDL_Texture*& texture, Vec2i size, SDL_ScaleMode filter);
  static void drop_texture(SDL_Texture*& texture);
  void compose();
  std::array<int, 4> window_frame() const;
  Rect2i usable_area() const;
  void fit_window(Vec2i size);
  void fill_usable_area();
  void open_audio(Mixer& mixer);
  void translate(const SDL_Event& e, Input& input);
  void add_controller(int index, Input& input);
  void remove_controller(SDL_JoystickID id, Input& input);
  void warp_to(Vec2 logical);
  Vec2 pixels_per_point() const;  // drawable pixels per window coordinate (high-DPI screens)
  Vec2 to_view(int x, int y) const;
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
  Vec2i max_texture_{0, 0};
  ViewPlacement placement_;
  SDL_Texture* view_texture_ = nullptr;       // the frame at the view's size
  SDL_Texture* band_texture_ = nullptr;  // a band of the frame enlarged by placement_.prescale
  std::vector<ViewBand> bands_;          // empty: the view goes to the window in one step
  bool told_no_target_ = false;
  Vec2i windowed_size_{0, 0};          // asked for by the last fit_window
  std::array<int, 4> fitted_frame_{};  // the window manager's frame it was fitted with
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
  // The pointer's last window position seen in an event, so a new placement of the view
  // can say which view pixel it now rests on.
  std::optional<std::array<int, 2>> pointer_window_;
};

}  // namespace engine

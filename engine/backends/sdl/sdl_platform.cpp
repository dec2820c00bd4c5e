#include "engine/backends/sdl/sdl_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace engine {

namespace {

constexpr Uint64 WARP_MATCH_MS = 500;
constexpr double FRAME_CAP_SECONDS = 1.0 / 60.0;

MouseButton to_button(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    default: return MouseButton::Left;
  }
}

InputEvent mouse_button(MouseButton b, bool pressed, Vec2 at) {
  return InputEvent{MouseButtonEvent{b, pressed, at, false}};
}

}  // namespace

SdlPlatform::SdlPlatform(const SdlPlatformConfig& config) : config_(config) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!init_subsystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS, "video")) return;
  // A machine without game controller or audio support can still show the game.
  init_subsystem(SDL_INIT_GAMECONTROLLER, "game controllers");
  if (config.audio) init_subsystem(SDL_INIT_AUDIO, "audio");
  const int w = config.view_size.x * std::max(config.window_scale, 1);
  const int h = config.view_size.y * std::max(config.window_scale, 1);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "engine: cannot open a window: %s\n", SDL_GetError());
    return;
  }
  renderer_sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_sdl_) renderer_sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_sdl_) {
    std::fprintf(stderr, "engine: cannot create a renderer: %s\n", SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_sdl_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  renderer_.reset(renderer_sdl_);
  apply_view_size(config.view_size);
  set_window_control(this);
  set_window_mode(config.mode);
}

bool SdlPlatform::init_subsystem(Uint32 flags, const char* what) {
  if (SDL_InitSubSystem(flags) != 0) {
    std::fprintf(stderr, "engine: no %s: %s\n", what, SDL_GetError());
    return false;
  }
  subsystems_ |= flags;
  return true;
}

SdlPlatform::~SdlPlatform() {
  set_window_control(nullptr);
  detach();
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  renderer_.reset(nullptr);
  if (renderer_sdl_) SDL_DestroyRenderer(renderer_sdl_);
  if (window_) SDL_DestroyWindow(window_);
  // The device is closed above; quitting the audio subsystem would also join SDL's device
  // watch thread, which looks up only every 100 ms and so holds the exit up to that long.
  // SDL_Quit, or the process's end, takes it down instead.
  if (subsystems_ & ~SDL_INIT_AUDIO) SDL_QuitSubSystem(subsystems_ & ~SDL_INIT_AUDIO);
}

void SdlPlatform::detach() {
  // Closing the device waits for a running callback, so the mixer is never read after this.
  if (audio_device_) SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  mixer_ = nullptr;
  if (tree_) {
    tree_->input().on_warp = nullptr;
    tree_->input().on_mouse_visibility = nullptr;
  }
  tree_ = nullptr;
}

void SdlPlatform::attach(SceneTree& tree) {
  tree_ = &tree;
  // The tree (and the mixer it plays through) may go before the platform does.
  tree.root().tree_exiting.connect(alive_, [this] { detach(); });
  Input& input = tree.input();
  input.on_warp = [this](Vec2 p) { warp_to(p); };
  input.on_mouse_visibility = [](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); };
  tree.view_size_changed.connect(alive_, [this](Vec2i size) { apply_view_size(size); });
  apply_view_size(tree.view_size());
  if (subsystems_ & SDL_INIT_AUDIO) open_audio(tree.mixer());
  // Pads plugged in before start arrive as added-device events on the first pump.
}

void SdlPlatform::apply_view_size(Vec2i size) {
  if (!renderer_sdl_ || size.x <= 0 || size.y <= 0) return;
  view_ = size;
  SDL_RenderSetLogicalSize(renderer_sdl_, size.x, size.y);
  // Whole-number scaling keeps pixels square; a window smaller than the view would be
  // cropped by it, so there the view is shrunk smoothly instead.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_sdl_, &w, &h);
  SDL_RenderSetIntegerScale(renderer_sdl_, w >= size.x && h >= size.y ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::open_audio(Mixer& mixer) {
  if (audio_device_) return;
  mixer_ = &mixer;
  SDL_AudioSpec want{}, have{};
  want.freq = Mixer::RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlPlatform::audio_callback;
  want.userdata = this;
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!audio_device_) {
    std::fprintf(stderr, "engine: no audio device (%s); the game runs silent\n", SDL_GetError());
    return;
  }
  audio_channels_ = std::max<int>(have.channels, 1);
  mono_.assign(have.samples > 0 ? have.samples * 4 : 4096, 0.0f);
  SDL_PauseAudioDevice(audio_device_, 0);
}

void SdlPlatform::audio_callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlPlatform*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  const int channels = self->audio_channels_;
  int frames = len / static_cast<int>(sizeof(float)) / channels;
  while (frames > 0) {
    const int chunk = std::min<int>(frames, static_cast<int>(self->mono_.size()));
    self->mixer_->mix(self->mono_.data(), chunk);
    for (int i = 0; i < chunk; ++i) {
      for (int c = 0; c < channels; ++c) *out++ = self->mono_[i];
    }
    frames -= chunk;
  }
}

double SdlPlatform::now_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::present() {
  if (!renderer_sdl_) return;
  SDL_RenderPresent(renderer_sdl_);
  // Without vsync, keep to about 60 frames a second instead of spinning a core.
  if (!vsync_) {
    const double since = now_seconds() - last_present_;
    if (last_present_ > 0 && since < FRAME_CAP_SECONDS)
      SDL_Delay(static_cast<Uint32>((FRAME_CAP_SECONDS - since) * 1000.0));
    last_present_ = now_seconds();
  }
}

void SdlPlatform::set_window_mode(WindowMode mode) {
  mode_ = mode;
  if (!window_ || config_.fixed_window) return;
  switch (mode) {
    case WindowMode::Fullscreen: SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
    case WindowMode::Maximized:
      SDL_SetWindowFullscreen(window_, 0);
      SDL_MaximizeWindow(window_);
      break;
    case WindowMode::Windowed: {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_RestoreWindow(window_);
      const Vec2i view = tree_ ? tree_->view_size() : config_.view_size;
      const int scale = std::max(config_.window_scale, 1);
      SDL_SetWindowSize(window_, view.x * scale, view.y * scale);
      break;
    }
  }
}

void SdlPlatform::warp_to(Vec2 logical) {
  if (!window_ || !renderer_sdl_) return;
  int wx = 0, wy = 0;
  SDL_RenderLogicalToWindow(renderer_sdl_, logical.x, logical.y, &wx, &wy);
  warp_pending_ = true;
  warp_target_ = logical;
  warp_time_ = SDL_GetTicks64();
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void SdlPlatform::add_controller(int index, Input& input) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) {
    std::fprintf(stderr, "engine: cannot open game controller %d: %s\n", index, SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (controllers_.contains(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  controllers_[id] = pad;
  input.joypad_connected(id, true);
}

void SdlPlatform::remove_controller(SDL_JoystickID id, Input& input) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  input.joypad_connected(id, false);
}

// SDL's renderer turns mouse positions into logical pixels only for events that name our
// window; one sent while no window has the mouse focus (a warp from outside) names none.
Vec2 SdlPlatform::to_logical(Uint32 window_id, int x, int y) const {
  if (window_id != 0 && window_id == SDL_GetWindowID(window_)) return {static_cast<float>(x), static_cast<float>(y)};
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(renderer_sdl_, x, y, &lx, &ly);
  return {std::floor(lx), std::floor(ly)};
}

void SdlPlatform::translate(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input.parse_event(InputEvent{KeyEvent{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0}});
      break;
    case SDL_MOUSEMOTION: {
      const Vec2 at = to_logical(e.motion.windowID, e.motion.x, e.motion.y);
      bool from_warp = warp_pending_ && SDL_GetTicks64() - warp_time_ < WARP_MATCH_MS &&
                       std::fabs(at.x - warp_target_.x) <= 1.5f && std::fabs(at.y - warp_target_.y) <= 1.5f;
      if (from_warp) warp_pending_ = false;
      const Vec2 relative = at - mouse_;
      mouse_ = at;
      input.parse_event(InputEvent{MouseMotionEvent{at, relative, from_warp}});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse_ = to_logical(e.button.windowID, e.button.x, e.button.y);
      input.parse_event(mouse_button(to_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, mouse_));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.y == 0) break;
      const MouseButton b = e.wheel.y > 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
      input.parse_event(mouse_button(b, true, mouse_));
      input.parse_event(mouse_button(b, false, mouse_));
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: add_controller(e.cdevice.which, input); break;
    case SDL_CONTROLLERDEVICEREMOVED: remove_controller(e.cdevice.which, input); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      input.parse_event(InputEvent{JoyButtonEvent{e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN}});
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      input.parse_event(InputEvent{JoyAxisEvent{e.caxis.which, e.caxis.axis, value}});
      break;
    }
    default: break;
  }
}

bool SdlPlatform::pump_events() {
  bool open = renderer_sdl_ != nullptr;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) apply_view_size(view_);
    if (tree_) translate(e, tree_->input());
  }
  return open;
}

}  // namespace engine

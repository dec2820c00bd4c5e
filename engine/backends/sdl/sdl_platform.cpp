#include "engine/backends/sdl/sdl_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene_tree.h"

namespace engine {

namespace {

constexpr Uint64 WARP_MATCH_MS = 500;
constexpr double FRAME_CAP_SECONDS = 1.0 / 60.0;
// The band picture of the two-step enlargement: at most 2 MiB at 4 bytes a texel, instead
// of the whole enlarged view (15 MB for the map's on a 1080p screen). Bands of 4 MiB took
// 2 MiB more at every scene's peak; of 1 MiB, the frame waited on the driver once per band.
constexpr int BAND_TEXELS = 1 << 19;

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
#ifdef __GLIBC__
  // A picture is decoded into a buffer freed as soon as its texture exists. Freeing a large
  // buffer makes glibc raise its mmap threshold to that size, so the next pictures and
  // textures of that size went into the heap, whose freed middle is never given back: the
  // world map held about 4 MiB more for it. A fixed threshold (the default value) keeps
  // large buffers in mappings of their own, returned when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Pictures are enlarged with nearest neighbour; only the last step to the window is smooth.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!init_subsystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS, "video")) return;
  // A machine without game controller or audio support can still show the game.
  init_subsystem(SDL_INIT_GAMECONTROLLER, "game controllers");
  if (config.audio) init_subsystem(SDL_INIT_AUDIO, "audio");
  const int scale = std::max(config.window_scale, 1);
  // Hidden until it has its size, so it never shows larger than the screen.
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.view_size.x * scale, config.view_size.y * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    std::fprintf(stderr, "engine: cannot open a window: %s\n", SDL_GetError());
    return;
  }
  fit_window({config.view_size.x * scale, config.view_size.y * scale});
  SDL_ShowWindow(window_);
  constexpr Uint32 needs = SDL_RENDERER_TARGETTEXTURE;
  renderer_sdl_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | needs);
  if (!renderer_sdl_)
    renderer_sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | needs);
  if (!renderer_sdl_) {
    std::fprintf(stderr, "engine: cannot create a renderer: %s\n", SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_sdl_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    max_texture_ = {info.max_texture_width, info.max_texture_height};
  }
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
  if (view_texture_) SDL_DestroyTexture(view_texture_);
  if (band_texture_) SDL_DestroyTexture(band_texture_);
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
  place_view_on_window();
}

// A render target of `size` with the given filter, kept while its size stays; null when
// the renderer cannot make one (reported once).
SDL_Texture* SdlPlatform::target_texture(SDL_Texture*& texture, Vec2i size, SDL_ScaleMode filter) {
  int w = 0, h = 0;
  if (texture &&
      (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != size.x || h != size.y)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(renderer_sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                size.x, size.y);
    if (!texture && !told_no_target_) {
      std::fprintf(stderr, "engine: no %dx%d drawing texture (%s); the view is drawn unscaled\n",
                   size.x, size.y, SDL_GetError());
      told_no_target_ = true;
    }
  }
  if (texture) {
    SDL_SetTextureScaleMode(texture, filter);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  return texture;
}

// Placed from the size the window really has now, not the one last asked for: a window
// manager may refuse a mode or a size.
void SdlPlatform::place_view_on_window() {
  place_view_and_targets();
  // A pointer resting on the window now rests on another view pixel: what the game reads
  // as its position (hover on the next scene, the on-screen cursor) follows at once.
  if (pointer_window_ && tree_) {
    mouse_ = to_view((*pointer_window_)[0], (*pointer_window_)[1]);
    tree_->input().pointer_reframed(mouse_);
  }
}

void SdlPlatform::place_view_and_targets() {
  if (!renderer_sdl_) return;
  SDL_SetRenderTarget(renderer_sdl_, nullptr);  // the output size is the target's while one is set
  Vec2i drawable{0, 0};
  SDL_GetRendererOutputSize(renderer_sdl_, &drawable.x, &drawable.y);
  placement_ = place_view(drawable, view_, max_texture_);
  // Shown 1:1 or shrunk, the view goes to the window in one smooth step; enlarged by a whole
  // number, in one nearest-neighbour step; enlarged by any other amount, it is first blown
  // up by whole pixels, a band at a time.
  const bool whole = placement_.whole_enlargement();
  const bool banded = placement_.prescale > 1 && !whole;
  if (!target_texture(view_texture_, view_,
                      placement_.prescale > 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear)) {
    placement_ = place_view(view_, view_);  // drawn straight into the window's corner
    return;
  }
  bands_.clear();
  if (!banded) {
    // Only a scale that is not a whole number needs the band picture.
    drop_texture(band_texture_);
    return;
  }
  const int k = placement_.prescale;
  // As few bands as fit the budget, of even height: each band costs the renderer a switch
  // of target and a wait for the band to be drawn.
  const int most_rows = std::max(1, BAND_TEXELS / (view_.x * k) / k - 2);
  const int count = (view_.y + most_rows - 1) / most_rows;
  const int rows = (view_.y + count - 1) / count;
  const Vec2i band{view_.x * k, std::min(rows + 2, view_.y) * k};
  if (!target_texture(band_texture_, band, SDL_ScaleModeLinear)) {
    placement_.prescale = 1;
    SDL_SetTextureScaleMode(view_texture_, SDL_ScaleModeLinear);
    return;
  }
  bands_ = view_bands(placement_, rows);
}

void SdlPlatform::drop_texture(SDL_Texture*& texture) {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

void SdlPlatform::draw(SceneTree& tree) {
  if (!renderer_sdl_) return;
  place_view_on_window();
  SDL_SetRenderTarget(renderer_sdl_, view_texture_);
  renderer_.draw_tree(tree);
  compose();
}

// The view (enlarged by whole pixels when the window is larger) onto the window at its
// placement; black bars fill the rest.
void SdlPlatform::compose() {
  if (!view_texture_) return;
  SDL_SetRenderTarget(renderer_sdl_, nullptr);
  SDL_SetRenderDrawColor(renderer_sdl_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_sdl_);
  const Rect2i& a = placement_.area;
  if (bands_.empty() || !band_texture_) {
    const SDL_Rect area{a.x, a.y, a.w, a.h};
    SDL_RenderCopy(renderer_sdl_, view_texture_, nullptr, &area);
    return;
  }
  const int k = placement_.prescale;
  int band_w = 0, band_h = 0;
  SDL_QueryTexture(band_texture_, nullptr, nullptr, &band_w, &band_h);
  for (const ViewBand& b : bands_) {
    SDL_SetRenderTarget(renderer_sdl_, band_texture_);
    const SDL_Rect rows{0, b.source_first, view_.x, b.source_rows};
    const SDL_Rect enlarged{0, 0, view_.x * k, b.source_rows * k};
    SDL_RenderCopy(renderer_sdl_, view_texture_, &rows, &enlarged);
    SDL_SetRenderTarget(renderer_sdl_, nullptr);
    // Whole window rows, with the texture rows the whole picture would give them.
    const float left = static_cast<float>(a.x), right = static_cast<float>(a.x + a.w);
    const float top = static_cast<float>(b.window_top), bottom = static_cast<float>(b.window_bottom);
    const float v0 = static_cast<float>(b.picture_top / band_h);
    const float v1 = static_cast<float>(b.picture_bottom / band_h);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corners[4] = {{{left, top}, white, {0, v0}},
                                   {{right, top}, white, {1, v0}},
                                   {{right, bottom}, white, {1, v1}},
                                   {{left, bottom}, white, {0, v1}}};
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_sdl_, band_texture_, corners, 4, QUAD, 6);
  }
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

// The frame a window manager draws around the window: top, left, bottom, right (none
// without a window manager, or before it has framed the window).
std::array<int, 4> SdlPlatform::window_frame() const {
  std::array<int, 4> f{};
  if (SDL_GetWindowBordersSize(window_, &f[0], &f[1], &f[2], &f[3]) != 0) f = {};
  return f;
}

// The usable part of the window's display (without panels and docks), less the window's
// frame: the room the window's own pixels may take.
Rect2i SdlPlatform::usable_area() const {
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
  const auto [top, left, bottom, right] = window_frame();
  return Rect2i{r.x + left, r.y + top, r.w - left - right, r.h - top - bottom};
}

// `size` (shrunk to the usable area, keeping its shape), centred in that area.
void SdlPlatform::fit_window(Vec2i size) {
  windowed_size_ = size;
  fitted_frame_ = window_frame();
  const Rect2i room = usable_area();
  const Vec2i fitted = shrink_to_fit(size, {room.w, room.h});
  SDL_SetWindowSize(window_, fitted.x, fitted.y);
  SDL_SetWindowPosition(window_, room.x + (room.w - fitted.x) / 2,
                        room.y + (room.h - fitted.y) / 2);
}

void SdlPlatform::fill_usable_area() {
  const Rect2i room = usable_area();
  SDL_SetWindowSize(window_, room.w, room.h);
  SDL_SetWindowPosition(window_, room.x, room.y);
}

void SdlPlatform::set_window_mode(WindowMode mode) {
  mode_ = mode;
  if (!window_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  switch (mode) {
    case WindowMode::Fullscreen: {
      if (flags & SDL_WINDOW_FULLSCREEN) break;
      // SDL takes the screen's size for the window's as soon as fullscreen is asked for and
      // draws for it; with no window manager to carry the request out (a bare X server) the
      // window would keep its old size. So the window is first made what fullscreen makes it.
      SDL_Rect screen{0, 0, 0, 0};
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) == 0) {
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
      }
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
    }
    case WindowMode::Maximized:
      SDL_SetWindowFullscreen(window_, 0);
      if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) break;
      // A window manager maximizes it; without one the window takes the usable area itself.
      fill_usable_area();
      SDL_MaximizeWindow(window_);
      break;
    case WindowMode::Windowed: {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_RestoreWindow(window_);
      const int scale = std::max(config_.window_scale, 1);
      fit_window({view_.x * scale, view_.y * scale});
      break;
    }
  }
  place_view_on_window();
}

Vec2 SdlPlatform::pixels_per_point() const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_sdl_, &pw, &ph);
  if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {1, 1};
  return {static_cast<float>(pw) / static_cast<float>(ww),
          static_cast<float>(ph) / static_cast<float>(wh)};
}

void SdlPlatform::warp_to(Vec2 logical) {
  if (!window_ || !renderer_sdl_) return;
  // The first window coordinate inside the target's view pixel, so the motion the warp
  // causes reads back as that pixel (at any scale of 1 or more).
  const Vec2 corner = placement_.to_window({std::floor(logical.x), std::floor(logical.y)});
  const Vec2 ratio = pixels_per_point();
  const auto first = [](float v) { return static_cast<int>(std::ceil(v - 1e-3f)); };
  warp_pending_ = true;
  warp_target_ = logical;
  warp_time_ = SDL_GetTicks64();
  SDL_WarpMouseInWindow(window_, first(corner.x / ratio.x), first(corner.y / ratio.y));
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

// Window coordinates to view pixels through the view's placement (SDL is given no logical
// size, so it leaves pointer positions as they are).
Vec2 SdlPlatform::to_view(int x, int y) const {
  const Vec2 ratio = pixels_per_point();
  const Vec2 at =
      placement_.to_view({static_cast<float>(x) * ratio.x, static_cast<float>(y) * ratio.y});
  return {std::floor(at.x), std::floor(at.y)};
}

void SdlPlatform::translate(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input.parse_event(InputEvent{KeyEvent{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0}});
      break;
    case SDL_MOUSEMOTION: {
      pointer_window_ = {e.motion.x, e.motion.y};
      const Vec2 at = to_view(e.motion.x, e.motion.y);
      // In a window smaller than the view one window pixel spans several view pixels, and
      // the warp lands on the one it can reach.
      const float slack = 1.5f + (placement_.scale > 0 && placement_.scale < 1
                                      ? 1.0f / static_cast<float>(placement_.scale)
                                      : 0.0f);
      bool from_warp = warp_pending_ && SDL_GetTicks64() - warp_time_ < WARP_MATCH_MS &&
                       std::fabs(at.x - warp_target_.x) <= slack &&
                       std::fabs(at.y - warp_target_.y) <= slack;
      if (from_warp) warp_pending_ = false;
      const Vec2 relative = at - mouse_;
      mouse_ = at;
      input.parse_event(InputEvent{MouseMotionEvent{at, relative, from_warp}});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointer_window_ = {e.button.x, e.button.y};
      mouse_ = to_view(e.button.x, e.button.y);
      input.parse_event(
          mouse_button(to_button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, mouse_));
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
  // A window manager makes its frame known only after the window is shown: a plain window
  // is fitted again then, so that the frame fits on the screen too.
  if (window_ && mode_ == WindowMode::Windowed && window_frame() != fitted_frame_)
    fit_window(windowed_size_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      place_view_on_window();
    if (tree_) translate(e, tree_->input());
  }
  return open;
}

}  // namespace engine

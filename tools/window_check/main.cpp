// window_check OUT_DIR: runs the game on the X server in $DISPLAY and, for the world map and
// a level in each window mode (fullscreen, maximized, the settings screen's plain window),
// reads back what X itself shows in the game's window. It fails when that window is not
// on the screen, when the game drew for another size than the window has, when X shows
// something else than the game's frame, or when the view is not whole inside it with black
// bars only around it. Writes OUT_DIR/<scene>_<mode>.png (what X shows) for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "engine/view_placement.h"
#include "engine/window.h"

namespace {

using engine::Rect2i;
using engine::Vec2i;

// A picture as 0xRRGGBB values, row by row.
struct Picture {
  int w = 0, h = 0;
  std::vector<Uint32> rgb;
  Uint32 at(int x, int y) const { return rgb[static_cast<size_t>(y) * w + x]; }
};

Picture load_png(const std::string& path) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.rgb.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < p.w; ++x) p.rgb[static_cast<size_t>(y) * p.w + x] = row[x] & 0xffffffu;
  }
  SDL_FreeSurface(s);
  return p;
}

bool save_png(const Picture& p, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < p.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < p.w; ++x) row[x] = p.at(x, y) | 0xff000000u;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The X side of the game's window, on SDL's own connection so that everything SDL sent
// (the last present included) is on the server first.
struct XWindow {
  Display* display = nullptr;
  Window window = 0;

  explicit XWindow(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
      display = info.info.x11.display;
      window = info.info.x11.window;
    }
  }
  Rect2i screen() const {
    XWindowAttributes a;
    XGetWindowAttributes(display, DefaultRootWindow(display), &a);
    return {0, 0, a.width, a.height};
  }
  // The window's pixels on the screen (without a window manager's frame).
  Rect2i rect() const {
    XSync(display, False);
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
  }
  // What the screen shows there: the window as X has it, whoever drew it.
  Picture shown(const Rect2i& r) const {
    Picture p;
    const Rect2i s = screen();
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, s.w), y1 = std::min(r.y + r.h, s.h);
    if (x1 <= x0 || y1 <= y0) return p;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x0, y0, x1 - x0, y1 - y0,
                              AllPlanes, ZPixmap);
    if (!image) return p;
    p.w = x1 - x0;
    p.h = y1 - y0;
    p.rgb.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x)
        p.rgb[static_cast<size_t>(y) * p.w + x] = XGetPixel(image, x, y) & 0xffffffu;
    }
    XDestroyImage(image);
    return p;
  }
};

struct Check {
  std::string name;
  int failures = 0;
  void fail(const char* what) {
    std::printf("  FAIL %s: %s\n", name.c_str(), what);
    ++failures;
  }
};

bool inside(const Rect2i& r, const Rect2i& room) {
  return r.x >= room.x && r.y >= room.y && r.x + r.w <= room.x + room.w &&
         r.y + r.h <= room.y + room.h;
}

// Share of the view's outermost rows and columns that are black: a view cut or pushed off
// its place leaves bars or nothing where its edges should be.
double black_edge_share(const Picture& frame, const Rect2i& a) {
  int black = 0, all = 0;
  const auto count = [&](int x, int y) {
    ++all;
    black += frame.at(x, y) == 0;
  };
  for (int x = a.x; x < a.x + a.w; ++x) {
    count(x, a.y);
    count(x, a.y + a.h - 1);
  }
  for (int y = a.y; y < a.y + a.h; ++y) {
    count(a.x, y);
    count(a.x + a.w - 1, y);
  }
  return all ? static_cast<double>(black) / all : 1.0;
}

// Everything outside the view's place is black.
bool bars_black(const Picture& frame, const Rect2i& a) {
  for (int y = 0; y < frame.h; ++y) {
    for (int x = 0; x < frame.w; ++x) {
      const bool in_view = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
      if (!in_view && frame.at(x, y) != 0) return false;
    }
  }
  return true;
}

const char* mode_name(engine::WindowMode m) {
  switch (m) {
    case engine::WindowMode::Fullscreen:
      return "fullscreen";
    case engine::WindowMode::Maximized:
      return "maximized";
    case engine::WindowMode::Windowed:
      return "windowed";
  }
  return "?";
}

// Runs frames until the window has kept its place for a while (a window manager answers
// a mode change over several round trips), then writes the last frame.
Rect2i settle(engine::SdlPlatform& platform, engine::SceneTree& tree, const XWindow& x,
              const std::string& png) {
  Rect2i last = x.rect();
  int steady = 0;
  for (int round = 0; round < 40 && steady < 4; ++round) {
    engine::run_game(platform, tree, engine::RunOptions{0.1, 5, ""});
    const Rect2i now = x.rect();
    steady = now == last ? steady + 1 : 0;
    last = now;
  }
  engine::run_game(platform, tree, engine::RunOptions{0.1, 1, png});
  return x.rect();
}

int check(engine::SdlPlatform& platform, engine::SceneTree& tree, const XWindow& x,
          const std::string& scene, engine::WindowMode mode, const std::string& out) {
  Check c{scene + " " + mode_name(mode)};
  engine::set_window_mode(mode);
  const std::string frame_png = out + "/frame.png";
  const Rect2i window = settle(platform, tree, x, frame_png);
  const Rect2i screen = x.screen();
  SDL_Rect usable{};
  SDL_GetDisplayUsableBounds(0, &usable);
  const Picture frame = load_png(frame_png);
  std::filesystem::remove(frame_png);
  const Picture shown = x.shown(window);
  const std::string name = scene.substr(scene.find_last_of('/') + 1) + "_" + mode_name(mode);
  if (!shown.rgb.empty()) save_png(shown, out + "/" + name + ".png");
  const engine::ViewPlacement placement = engine::place_view({frame.w, frame.h}, tree.view_size());
  std::printf("%s: screen %dx%d, window %dx%d at %d,%d, frame %dx%d, view %dx%d at %d,%d\n",
              c.name.c_str(), screen.w, screen.h, window.w, window.h, window.x, window.y, frame.w,
              frame.h, placement.area.w, placement.area.h, placement.area.x, placement.area.y);

  if (!inside(window, screen)) c.fail("the window is not all on the screen");
  if (mode == engine::WindowMode::Fullscreen && window != screen)
    c.fail("fullscreen does not cover the screen");
  if (mode != engine::WindowMode::Fullscreen &&
      !inside(window, {usable.x, usable.y, usable.w, usable.h}))
    c.fail("the window is larger than the usable area");
  if (frame.w != window.w || frame.h != window.h) {
    c.fail("the game drew for another size than the window has");
    return c.failures;
  }
  if (shown.w != frame.w || shown.h != frame.h || shown.rgb != frame.rgb)
    c.fail("X shows something else than the frame");
  const Rect2i& a = placement.area;
  if (a.w != window.w && a.h != window.h) c.fail("the view fills neither the width nor the height");
  if (!bars_black(frame, a)) c.fail("something is drawn outside the view's place");
  if (black_edge_share(frame, a) > 0.05) c.fail("the view's edges are missing (black)");
  return c.failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_check OUT_DIR   (under an X server: $DISPLAY)\n");
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  engine::SdlPlatformConfig config;
  config.audio = false;
  engine::SdlPlatform platform(config);
  if (!platform.ok()) return 1;
  const XWindow x(platform.window());
  if (!x.display) {
    std::fprintf(stderr, "window_check: the window is not an X11 window\n");
    return 1;
  }
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree(input, mixer);
  platform.attach(tree);
  burrow::ServiceOptions options;
  options.data_folder = (std::filesystem::path(out) / "data/").string();
  std::filesystem::create_directories(*options.data_folder);
  options.mobile_build = false;
  burrow::create_services(tree, std::move(options));
  tree.set_scene_factory(burrow::build_game_scene);
  int failures = 0;
  using engine::WindowMode;
  for (const char* scene : {burrow::FIRST_SCENE, "SCENES/level_1_1"}) {
    if (!tree.change_scene_to_file(scene)) return 1;
    engine::run_game(platform, tree, engine::RunOptions{0.1, 3, ""});
    for (WindowMode mode : {WindowMode::Fullscreen, WindowMode::Windowed, WindowMode::Maximized,
                            WindowMode::Fullscreen})
      failures += check(platform, tree, x, scene, mode, out);
  }
  std::printf(failures ? "window_check: %d failures\n" : "window_check: all good\n", failures);
  return failures ? 1 : 0;
}

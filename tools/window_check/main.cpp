// window_check OUT_DIR: runs the game on the X server in $DISPLAY and, for the world map, its
// settings screen and a level in each window mode (fullscreen, maximized, the settings
// screen's plain window), reads back what X itself shows in the game's window. It fails when
// that window is not on the screen, when the game drew for another size than the window has,
// when X shows something else than the game's frame, when the view is not whole inside it
// with black bars only around it, or when pointer positions and warps miss their view pixel.
// Writes OUT_DIR/<view>_<mode>.png (what X shows) for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CODE/core/services.h"
#include "CODE/scenes/game_scenes.h"
#include "CODE/world_map/world_map.h"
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
  void move_pointer(int x, int y) const {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XSync(display, False);
  }
  // The pointer in the window's pixels.
  Vec2i pointer() const {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, window, &root, &child, &rx, &ry, &x, &y, &mask);
    return {x, y};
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
          const std::string& view_name, engine::WindowMode mode, const std::string& out) {
  Check c{view_name + " " + mode_name(mode)};
  engine::set_window_mode(mode);
  const std::string frame_png = out + "/frame.png";
  const Rect2i window = settle(platform, tree, x, frame_png);
  const Rect2i screen = x.screen();
  SDL_Rect usable{};
  SDL_GetDisplayUsableBounds(0, &usable);
  const Picture frame = load_png(frame_png);
  std::filesystem::remove(frame_png);
  const Picture shown = x.shown(window);
  const std::string name = view_name + "_" + mode_name(mode);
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

  // The X pointer on a view pixel reads back as that pixel; the game's warp to a view pixel
  // (the gamepad cursor's) puts the X pointer on it. A window smaller than the view has no
  // pixel of its own for every view pixel: there the next one over is as close as it gets.
  const float slack =
      placement.scale >= 1 ? 0.0f : std::ceil(1.0f / static_cast<float>(placement.scale));
  const auto near = [&](engine::Vec2 read, engine::Vec2 want) {
    return std::fabs(read.x - want.x) <= slack && std::fabs(read.y - want.y) <= slack;
  };
  const Vec2i view = tree.view_size();
  const engine::Vec2 aim{static_cast<float>(view.x - 37), 23.0f};
  const engine::Vec2 corner = placement.to_window(aim);
  x.move_pointer(static_cast<int>(std::ceil(corner.x - 1e-3f)),
                 static_cast<int>(std::ceil(corner.y - 1e-3f)));
  engine::run_game(platform, tree, engine::RunOptions{0.1, 3, ""});
  if (!near(tree.input().mouse_position(), aim))
    c.fail("a pointer position maps to another view pixel");
  const engine::Vec2 target{41.0f, static_cast<float>(view.y - 19)};
  tree.input().warp_mouse(target);
  engine::run_game(platform, tree, engine::RunOptions{0.1, 3, ""});
  const Vec2i landed = x.pointer();
  const engine::Vec2 on_view =
      placement.to_view({static_cast<float>(landed.x), static_cast<float>(landed.y)});
  if (!near({std::floor(on_view.x), std::floor(on_view.y)}, target))
    c.fail("a warp puts the pointer elsewhere");
  if (!near(tree.input().mouse_position(), target))
    c.fail("the game reads its own warp back elsewhere");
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
  const auto check_modes = [&](const std::string& view, const std::vector<WindowMode>& modes) {
    for (WindowMode mode : modes) failures += check(platform, tree, x, view, mode, out);
  };
  const std::vector<WindowMode> ALL{WindowMode::Fullscreen, WindowMode::Windowed,
                                    WindowMode::Maximized, WindowMode::Fullscreen};
  if (!tree.change_scene_to_file(burrow::FIRST_SCENE)) return 1;
  check_modes("world_map", ALL);
  // The settings screen, where the plain window is chosen, with its back arrow at the edge.
  auto* map = dynamic_cast<burrow::world_map*>(tree.current_scene());
  if (!map) return 1;
  // After the opening sequence, which would move the camera on from wherever it is.
  for (int i = 0; i < 100 && !(burrow::Services::global()->intro && !map->handover_running()); ++i)
    engine::run_game(platform, tree, engine::RunOptions{0.1, 10, ""});
  map->open_settings();
  engine::run_game(platform, tree, engine::RunOptions{0.1, 120, ""});
  check_modes("settings", {WindowMode::Windowed, WindowMode::Fullscreen});
  if (!tree.change_scene_to_file("SCENES/level_1_1")) return 1;
  check_modes("level_1_1", ALL);
  std::printf(failures ? "window_check: %d failures\n" : "window_check: all good\n", failures);
  return failures ? 1 : 0;
}

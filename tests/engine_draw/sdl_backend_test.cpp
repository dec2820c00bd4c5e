// The SDL backend on SDL's dummy video driver (a 1024 x 768 screen): a real window and
// renderer, the view placed on windows of any size, events turned into engine events in
// view pixels, warps marked, quit on close, window modes that fit the screen, screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "engine/sprite.h"
#include "temp_dir.h"

namespace {

using engine::InputEvent;

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform.ok()) GTEST_SKIP() << "no SDL video driver";
    platform.attach(tree);
    resize_window(1408, 832);  // the view at exactly 2x
    input.event_received.connect([this](const InputEvent& e) { events.push_back(e); });
  }
  void resize_window(int w, int h) {
    SDL_SetWindowSize(platform.window(), w, h);
    platform.pump_events();
  }
  static void push_motion(int x, int y, Uint32 window_id = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  engine::SdlPlatform platform{engine::SdlPlatformConfig{"test", {704, 416}, 2, engine::WindowMode::Windowed, false}};
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  std::vector<InputEvent> events;
};

TEST_F(SdlBackendTest, TranslatesEventsIntoLogicalPixelsAndQuitsOnClose) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_r;
  SDL_PushEvent(&key);
  push_motion(200, 100);  // window pixels at 2x: view pixel (100, 50)
  push_motion(202, 104, SDL_GetWindowID(platform.window()));  // named or not, converted once
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.which = 3;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_PushEvent(&pad);
  ASSERT_TRUE(platform.pump_events());
  ASSERT_EQ(events.size(), 4u);
  ASSERT_NE(events[0].as<engine::KeyEvent>(), nullptr);
  EXPECT_EQ(events[0].as<engine::KeyEvent>()->keycode, SDLK_r);
  ASSERT_NE(events[1].as<engine::MouseMotionEvent>(), nullptr);
  EXPECT_EQ(events[1].as<engine::MouseMotionEvent>()->position, (engine::Vec2{100, 50}));
  EXPECT_FALSE(events[1].as<engine::MouseMotionEvent>()->from_warp);
  ASSERT_NE(events[2].as<engine::MouseMotionEvent>(), nullptr);
  EXPECT_EQ(events[2].as<engine::MouseMotionEvent>()->position, (engine::Vec2{101, 52}));
  EXPECT_EQ(events[2].as<engine::MouseMotionEvent>()->relative, (engine::Vec2{1, 2}));
  ASSERT_NE(events[3].as<engine::JoyButtonEvent>(), nullptr);
  EXPECT_EQ(events[3].as<engine::JoyButtonEvent>()->device, 3);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(platform.pump_events());
}

// At any scale, even one where a window pixel spans several view pixels, the motion the
// warp causes lands on (or next to) the target and is marked; a later one is not.
TEST_F(SdlBackendTest, TheMotionAWarpCausesIsMarked) {
  struct Case {
    int w, h;
    float slack;  // view pixels one window pixel spans, less one
  };
  for (const Case& c :
       {Case{1408, 832, 0}, Case{1000, 416, 0}, Case{1920, 1080, 0}, Case{250, 148, 2}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    resize_window(c.w, c.h);
    events.clear();
    for (engine::Vec2 target :
         {engine::Vec2{300, 200}, engine::Vec2{703, 415}, engine::Vec2{1, 2}}) {
      input.warp_mouse(target);
      platform.pump_events();
    }
    push_motion(20, 20);
    platform.pump_events();
    std::vector<std::pair<engine::Vec2, bool>> motions;
    for (const auto& e : events) {
      if (auto* m = e.as<engine::MouseMotionEvent>())
        motions.emplace_back(m->position, m->from_warp);
    }
    ASSERT_EQ(motions.size(), 4u);
    const engine::Vec2 targets[] = {{300, 200}, {703, 415}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(motions[i].first.x, targets[i].x, c.slack);
      EXPECT_NEAR(motions[i].first.y, targets[i].y, c.slack);
      EXPECT_TRUE(motions[i].second) << "warp " << i;
    }
    EXPECT_FALSE(motions[3].second);
  }
}

// Pointer positions go through the same placement as the picture, bars included.
TEST_F(SdlBackendTest, PointerPositionsFollowTheLetterboxedView) {
  resize_window(1000, 416);  // the view 1:1 between bars of 148 pixels
  push_motion(158, 20);
  push_motion(40, 400);
  platform.pump_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].as<engine::MouseMotionEvent>()->position, (engine::Vec2{10, 20}));
  EXPECT_EQ(events[1].as<engine::MouseMotionEvent>()->position, (engine::Vec2{-108, 400}));
}

// A pointer resting while the view changes size (a level's view, then the map's) or the
// window is resized rests on another view pixel: its position follows without a move.
TEST_F(SdlBackendTest, ARestingPointerIsPlacedAgainWithTheView) {
  push_motion(200, 100);
  platform.pump_events();
  ASSERT_EQ(input.mouse_position(), (engine::Vec2{100, 50}));
  events.clear();
  const auto view_pixel_under = [this](float x, float y) {
    const engine::Vec2 at = platform.placement().to_view({x, y});
    return engine::Vec2{std::floor(at.x), std::floor(at.y)};
  };
  tree.set_view_size({1280, 720});
  EXPECT_EQ(input.mouse_position(), view_pixel_under(200, 100));
  EXPECT_NE(input.mouse_position(), (engine::Vec2{100, 50}));
  resize_window(1000, 416);
  EXPECT_EQ(input.mouse_position(), view_pixel_under(200, 100));
  for (const InputEvent& e : events) EXPECT_EQ(e.as<engine::MouseMotionEvent>(), nullptr) << "reported as a move";
}

struct Picture {
  SDL_Surface* rgb = nullptr;
  explicit Picture(const std::string& png) {
    if (SDL_Surface* shot = IMG_Load(png.c_str())) {
      rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(shot);
    }
  }
  ~Picture() { SDL_FreeSurface(rgb); }
  Uint32 at(int x, int y) const {
    return static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xffffffu;
  }
};

// The screenshot is the whole window: the view at the largest scale that fits, centred,
// black bars only across the difference in shape, and its edges crisp at any scale.
TEST_F(SdlBackendTest, TheWholeWindowIsWrittenWithTheViewPlacedToFit) {
  auto scene = std::make_unique<engine::Node2D>("Scene");
  auto* box = scene->add<engine::ColorRect>("Box");
  box->size = {352, 416};  // the left half of the view
  box->color = engine::Color{0, 0, 1, 1};
  tree.change_scene_to_node(std::move(scene));
  constexpr Uint32 BLUE = 0x0000ff, BLACK = 0, BACKGROUND = 0x14171f;
  struct Case {
    int w, h;
    engine::Rect2i area;  // where the view must be
  };
  for (const Case& c :
       {Case{1408, 832, {0, 0, 1408, 832}}, Case{1000, 416, {148, 0, 704, 416}},
        Case{1920, 1080, {46, 0, 1828, 1080}}, Case{600, 600, {0, 122, 600, 355}}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    resize_window(c.w, c.h);
    TempDir dir;
    const std::string png = dir.file("shot.png");
    ASSERT_EQ(engine::run_game(platform, tree, engine::RunOptions{0.1, 2, png}), 0);
    EXPECT_EQ(platform.placement().area, c.area);
    Picture shot(png);
    ASSERT_NE(shot.rgb, nullptr);
    ASSERT_EQ(shot.rgb->w, c.w);
    ASSERT_EQ(shot.rgb->h, c.h);
    const engine::Rect2i& a = c.area;
    const int mid_y = a.y + a.h / 2;
    EXPECT_EQ(shot.at(a.x, a.y), BLUE) << "the view's top-left corner";
    EXPECT_EQ(shot.at(a.x, a.y + a.h - 1), BLUE) << "its bottom-left corner";
    EXPECT_EQ(shot.at(a.x + a.w - 1, a.y + a.h - 1), BACKGROUND) << "its bottom-right corner";
    if (a.x > 0) {
      EXPECT_EQ(shot.at(a.x - 1, mid_y), BLACK);
    }
    if (a.y > 0) {
      EXPECT_EQ(shot.at(a.x, a.y - 1), BLACK);
    }
    if (a.x + a.w < c.w) {
      EXPECT_EQ(shot.at(a.x + a.w, mid_y), BLACK);
    }
    if (a.y + a.h < c.h) {
      EXPECT_EQ(shot.at(a.x, a.y + a.h), BLACK);
    }
    // Smoothing straight from the view would blur the blue half's edge over about `scale`
    // pixels; after the whole-number step, the last one blends at most one.
    int blended = 0;
    for (int x = 0; x < c.w; ++x) {
      const Uint32 p = shot.at(x, mid_y);
      blended += p != BLUE && p != BACKGROUND && p != BLACK;
    }
    EXPECT_LE(blended, 1);
  }
}

TEST_F(SdlBackendTest, EveryWindowModeFitsTheScreen) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  for (engine::Vec2i view : {engine::Vec2i{704, 416}, engine::Vec2i{1280, 720}}) {
    tree.set_view_size(view);
    for (auto mode : {engine::WindowMode::Fullscreen, engine::WindowMode::Maximized,
                      engine::WindowMode::Windowed}) {
      SCOPED_TRACE(testing::Message()
                   << view.x << "x" << view.y << " mode " << static_cast<int>(mode));
      engine::set_window_mode(mode);
      platform.pump_events();
      EXPECT_EQ(engine::window_mode(), mode);
      int w = 0, h = 0;
      SDL_GetWindowSize(platform.window(), &w, &h);
      EXPECT_LE(w, usable.w);
      EXPECT_LE(h, usable.h);
      // Twice the view would not fit: the window keeps the view's shape, as large as fits.
      if (mode == engine::WindowMode::Windowed) {
        EXPECT_EQ(w, usable.w);
      } else {
        EXPECT_EQ((engine::Vec2i{w, h}), (engine::Vec2i{usable.w, usable.h}));
      }
      const engine::Rect2i area = platform.placement().area;
      EXPECT_TRUE(area.w == w || area.h == h) << "bars on one axis only";
      EXPECT_LE(area.x + area.w, w);
      EXPECT_LE(area.y + area.h, h);
    }
  }
}

}  // namespace

// The SDL backend on SDL's dummy video driver: a real window and renderer, events turned
// into engine events in logical view pixels, warps marked, quit on close, screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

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
    input.event_received.connect([this](const InputEvent& e) { events.push_back(e); });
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
  push_motion(202, 104, SDL_GetWindowID(platform.window()));  // converted by SDL's renderer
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

TEST_F(SdlBackendTest, TheMotionAWarpCausesIsMarked) {
  input.warp_mouse({300, 200});
  platform.pump_events();
  push_motion(20, 20);
  platform.pump_events();
  std::vector<std::pair<engine::Vec2, bool>> motions;
  for (const auto& e : events) {
    if (auto* m = e.as<engine::MouseMotionEvent>()) motions.emplace_back(m->position, m->from_warp);
  }
  ASSERT_EQ(motions.size(), 2u);
  EXPECT_EQ(motions[0].first, (engine::Vec2{300, 200}));
  EXPECT_TRUE(motions[0].second);
  EXPECT_FALSE(motions[1].second);
}

TEST_F(SdlBackendTest, RunsFramesAndWritesTheScaledViewAsAPng) {
  auto scene = std::make_unique<engine::Node2D>("Scene");
  auto* box = scene->add<engine::ColorRect>("Box");
  box->size = {352, 416};
  box->color = engine::Color{0, 0, 1, 1};
  tree.change_scene_to_node(std::move(scene));
  TempDir dir;
  const std::string png = dir.file("shot.png");
  EXPECT_EQ(engine::run_game(platform, tree, engine::RunOptions{0.1, 3, png}), 0);
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1408);
  EXPECT_EQ(shot->h, 832);
  Uint8 r = 0, g = 0, b = 0;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto pixel = [&](int x, int y) {
    SDL_GetRGB(static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x], rgb->format, &r, &g, &b);
    return b == 255 && r == 0 && g == 0;
  };
  EXPECT_TRUE(pixel(10, 10));
  EXPECT_TRUE(pixel(703, 831));   // the left half of the view, scaled 2x
  EXPECT_FALSE(pixel(705, 10));
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(shot);
}

TEST_F(SdlBackendTest, WindowModesCanBeSwitched) {
  for (auto mode : {engine::WindowMode::Fullscreen, engine::WindowMode::Maximized, engine::WindowMode::Windowed}) {
    engine::set_window_mode(mode);
    EXPECT_EQ(engine::window_mode(), mode);
  }
}

}  // namespace

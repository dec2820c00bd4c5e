// Escape from a level with the pointer resting where a portal of the map will be, in the
// real SDL window (dummy video driver): the level's view and the map's differ in size, so
// the resting pointer must be placed on the map's view before the map asks what is under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CODE/scenes/game_scenes.h"
#include "engine/backends/sdl/sdl_platform.h"
#include "map_fixture.h"

namespace {

namespace layout = burrow::map_layout;

struct SdlGame {
  engine::SdlPlatform platform{engine::SdlPlatformConfig{"test", {704, 416}, 2, engine::WindowMode::Windowed, false}};
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  burrow::Global* global = nullptr;
  std::vector<std::string> levels_opened;

  void start(const nlohmann::json& levels, int world) {
    platform.attach(tree);
    burrow::ServiceOptions options;
    options.data_folder = map_test::fresh_folder();
    options.mobile_build = false;
    global = burrow::create_services(tree, std::move(options)).global;
    global->Levels = levels;
    global->intro = true;  // the opening was seen
    global->current_world = world;
    tree.set_scene_factory([this](const std::string& path) {
      if (path != "SCENES/world_map") levels_opened.push_back(path);
      return burrow::build_game_scene(path);
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      platform.pump_events();
      tree.step(1.0 / 60.0);
    }
  }
  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  void rest_pointer_at(SDL_Point at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = at.x;
    e.motion.y = at.y;
    push(e);
    frames(2);
  }
  void click_at(SDL_Point at) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
      push(e);
    }
    frames(3);
  }
  void press_escape() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = SDLK_ESCAPE;
      push(e);
      frames(1);
    }
  }
  burrow::world_map* map() const { return dynamic_cast<burrow::world_map*>(tree.current_scene()); }
};

TEST(EscapeToMap, TheFirstClickOpensThePortalThePointerRestsOn) {
  SdlGame game;
  if (!game.platform.ok()) GTEST_SKIP() << "no SDL video driver";
  const int portal_index = layout::WORLD_LEVELS[0];  // the first of the beach
  game.start(map_test::table_with(portal_index), 2);
  ASSERT_TRUE(game.tree.change_scene_to_file("SCENES/world_map"));
  game.frames(10);
  ASSERT_NE(game.map(), nullptr);
  burrow::level_portal* portal = map_test::MapRun::portal_in(*game.map(), portal_index);
  const std::string level = portal->level_scene;
  // The portal's centre in window pixels, as the map places its view.
  const engine::Vec2 centre = map_test::MapRun::centre_of(*portal);
  const engine::Vec2 window = game.platform.placement().to_window(centre);
  const SDL_Point spot{static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y))};

  ASSERT_TRUE(game.tree.change_scene_to_file(level));
  game.frames(120);  // the level's opening wipe is over
  game.rest_pointer_at(spot);
  ASSERT_NE(game.tree.input().mouse_position(), centre) << "the level's view should place the spot elsewhere";
  game.press_escape();
  game.frames(5);
  ASSERT_NE(game.map(), nullptr) << "Escape goes back to the map";

  game.levels_opened.clear();
  game.click_at(spot);
  EXPECT_EQ(game.levels_opened, std::vector<std::string>{level}) << "the first click opens the level";
}

}  // namespace

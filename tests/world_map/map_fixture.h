#pragma once
// The world map in the headless backend: a tree with `Global` and `SaveManager` as the
// game starts them, a private save folder per test, a scene factory whose levels are
// stand-ins (so these tests do not lean on the level scenes), and pointer helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CODE/core/console.h"
#include "CODE/core/global.h"
#include "CODE/core/save_manager.h"
#include "CODE/core/services.h"
#include "CODE/level/level_scene.h"
#include "CODE/world_map/level_portal.h"
#include "CODE/world_map/map_layout.h"
#include "CODE/world_map/world_map.h"
#include "CODE/world_map/world_map_scene.h"
#include "engine/audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/camera.h"
#include "engine/canvas_layer.h"
#include "engine/control.h"
#include "engine/input.h"
#include "engine/scene_tree.h"
#include "tests/core/core_fixture.h"

namespace map_test {

using nlohmann::json;

inline std::string fresh_folder() { return core_test::fresh_folder("map_tests"); }

// A progress table whose first `completed` levels are won (gold on the first `gold`), the
// next one open and the rest locked.
inline json table_with(int completed, int gold = 0) {
  json levels = burrow::default_levels();
  for (int n = 1; n <= completed; ++n) {
    levels[std::to_string(n)]["complete"] = true;
    levels[std::to_string(n)]["access"] = true;
    levels[std::to_string(n)]["gold_complete"] = n <= gold;
  }
  if (completed < 50) levels[std::to_string(completed + 1)]["access"] = true;
  return levels;
}

struct MapRun {
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  std::string folder = fresh_folder();
  burrow::Global* global = nullptr;
  burrow::SaveManager* saves = nullptr;
  burrow::ConsoleCapture console;
  std::vector<std::string> levels_opened;

  explicit MapRun(bool mobile_build = false) {
    platform.attach(tree);
    burrow::ServiceOptions options;
    options.data_folder = folder;
    options.mobile_build = mobile_build;
    const burrow::ServiceNodes services = burrow::create_services(tree, std::move(options));
    global = services.global;
    saves = services.save_manager;
    tree.set_scene_factory([this](const std::string& path) -> std::unique_ptr<engine::Node> {
      if (path == "SCENES/world_map") return burrow::build_world_map_scene();
      if (!burrow::level_scene_exists(path)) return nullptr;
      levels_opened.push_back(path);
      return std::make_unique<engine::Node>("stand_in_level");
    });
  }

  // Enters the map with `levels` as the progress table. Every portal is pointed at a level
  // scene that exists, so the looks depend on the table alone; `edit` may change the
  // scene before it enters.
  burrow::world_map* enter(const json& levels, const std::function<void(burrow::world_map&)>& edit = {}) {
    global->Levels = levels;
    auto scene = burrow::build_world_map_scene();
    auto* map = static_cast<burrow::world_map*>(scene.get());
    for (int i = 0; i < 50; ++i) portal_in(*map, i)->level_scene = "SCENES/level_1_1";
    if (edit) edit(*map);
    tree.change_scene_to_node(std::move(scene));
    frames(1);
    return map;
  }
  // The map as a level leaves for it.
  burrow::world_map* reenter() {
    tree.change_scene_to_file("SCENES/world_map");
    frames(1);
    return map();
  }

  burrow::world_map* map() const { return dynamic_cast<burrow::world_map*>(tree.current_scene()); }
  static burrow::level_portal* portal_in(const burrow::world_map& map, int index) {
    return map.get<burrow::level_portal>(burrow::map_layout::portal_node_path(index));
  }
  burrow::level_portal* portal(int index) const { return portal_in(*map(), index); }
  template <class T = engine::Node2D>
  T* node(const std::string& path) const {
    return map()->get<T>(path);
  }
  bool shown(const std::string& path) const {
    auto* n = node(path);
    return n && n->is_visible_in_tree();
  }
  float camera_x() const { return node<engine::Camera2D>("MapCamera")->position.x; }
  bool hud_shown() const { return node<engine::CanvasLayer>("MapHud")->visible(); }

  void frames(int n) { platform.step_frames(n); }
  static engine::Vec2 centre_of(const engine::Control& control) {
    const engine::Rect2 r = control.global_rect();
    return r.position + r.size * 0.5f;
  }
  // Moves the pointer onto the control (a little off its centre each time, so a repeated
  // move is still a move), then lets a few frames pass.
  void point_at(const engine::Control& control, float nudge = 0) {
    platform.inject_mouse_move(centre_of(control) + engine::Vec2{nudge, 0});
    frames(2);
  }
  void point_at(const std::string& path, float nudge = 0) { point_at(*node<engine::Control>(path), nudge); }
  // A press and release where the pointer already is.
  void click_here() {
    const engine::Vec2 at = input.mouse_position();
    platform.inject_event({engine::MouseButtonEvent{engine::MouseButton::Left, true, at, false}});
    platform.inject_event({engine::MouseButtonEvent{engine::MouseButton::Left, false, at, false}});
    frames(3);
  }
  void click_on(const std::string& path, float nudge = 0) {
    point_at(path, nudge);
    click_here();
  }
  bool printed(const std::string& line) const {
    for (const std::string& l : console.lines()) {
      if (l == line) return true;
    }
    return false;
  }
  // Runs the opening to its end (title, hand-over) in virtual time.
  void run_opening() {
    for (int i = 0; i < 60 * 20 && !global->intro; ++i) frames(1);
    ASSERT_TRUE(global->intro) << "the opening never handed over";
  }
};

}  // namespace map_test

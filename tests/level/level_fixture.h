#pragma once
// A level scene running in the headless backend with the real services: virtual time,
// clicks at cell centres, run until idle. Scenes are built by path as in the game; the
// world map is a plain stand-in here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "CODE/core/console.h"
#include "CODE/core/services.h"
#include "CODE/level/level_controller.h"
#include "CODE/level/level_scene.h"
#include "CODE/rules/level_loader.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/files.h"
#include "engine/scene_tree.h"

namespace burrow::testing {

inline constexpr const char* MAP_STAND_IN = "World_map_stand_in";

// A board of `rows` ('g' ground, anything else a gap: water in the ring and crab variants) and
// `layout` fields, as a level file.
std::string level_json(const std::vector<std::string>& rows, const std::string& layout, int turns, int rabbits,
                       const std::string& variant = "base", const std::string& extra = "");

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the scene at `path` ("SCENES/level_1_3", or a level added with add_level).
  void open(const std::string& path);
  // A level of our own, reachable by `path` through the scene factory.
  void add_level(const std::string& path, const std::string& json);
  // Opens a level of our own and lets its opening wipe (if any) pass.
  void open_ready(const std::string& path, const std::string& json);
  // Loads the game's level file behind `path` ("SCENES/level_2_12") and opens it past its
  // opening wipe; nothing (and a failure) when the file does not load.
  std::optional<rules::LevelData> open_stored(const std::string& path);

  LevelController* level() const;
  std::string scene_name() const;
  engine::Vec2 centre(rules::Cell c) const { return {c.x * 32.0f + 16.0f, c.y * 32.0f + 16.0f}; }
  void click(rules::Cell c) { platform.inject_click(centre(c)); }
  void click_at(engine::Vec2 p) { platform.inject_click(p); }
  void key(int keycode) { platform.inject_key(keycode); }
  void frames(int n) { platform.step_frames(n); }
  void seconds(double s) { platform.step_frames(static_cast<int>(s * 60.0 + 0.5)); }
  bool idle(double max_seconds = 10.0) { return platform.run_until_idle(max_seconds); }
  // Picks `pick`, then clicks `target`, and runs until the turn has ended.
  void move(rules::Cell pick, rules::Cell target);
  // Plays `level`'s stored solution through the open level and through the rules alone
  // side by side: after every move but the last the scene must be the same and its state
  // the rules' (board, pieces, counters), and `after_move(i)` runs. True when every move
  // was played.
  bool play_checked(const rules::LevelData& level, const std::function<void(std::size_t)>& after_move = {});

  bool mobile_build = false;  // set in a fixture's constructor
  std::filesystem::path data_dir;
  engine::HeadlessPlatform platform;
  engine::Input input;
  engine::Mixer mixer;
  engine::SceneTree tree{input, mixer};
  ServiceNodes services;
  std::map<std::string, rules::LevelData> own_levels;
  ConsoleCapture console;
};

}  // namespace burrow::testing

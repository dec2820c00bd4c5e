// A first run from a fresh data folder, end to end through the real level scene: the
// opening, level 1-1 from its portal, its win, and the map showing the carrot (and star).
#include <gtest/gtest.h>

#include "CODE/level/level_scene.h"
#include "engine/files.h"
#include "engine/label.h"
#include "map_fixture.h"

using map_test::json;
using map_test::MapRun;

namespace {

engine::Vec2 cell_centre(int x, int y) { return {x * 32.0f + 16.0f, y * 32.0f + 16.0f}; }

json level_solution(const std::string& file) {
  const auto text = engine::read_file(engine::data_path(file));
  if (!text) return nullptr;
  const json level = json::parse(*text, nullptr, false);
  return level.is_object() ? level.value("solution", json()) : json();
}

// Plays a level's stored solution once its opening is over: each move a click on the
// piece, then on its target.
void play_solution(MapRun& run, const json& solution) {
  run.platform.run_until_idle(5);
  for (const auto& move : solution) {
    run.platform.inject_click(cell_centre(move["pick"][0].get<int>(), move["pick"][1].get<int>()));
    run.frames(5);
    run.platform.inject_click(cell_centre(move["target"][0].get<int>(), move["target"][1].get<int>()));
    run.platform.run_until_idle(5);
  }
}

// Plays the stored solution of a world's last level from a table with the levels before it
// complete, and comes back to the map the win leads to.
void win_from_the_table(MapRun& run, const std::string& level, int completed) {
  const json solution = level_solution(level + ".json");
  ASSERT_TRUE(solution.is_array() && !solution.empty());
  run.global->intro = true;
  run.global->Levels = map_test::table_with(completed);
  run.tree.set_scene_factory([&run](const std::string& path) -> std::unique_ptr<engine::Node> {
    if (path == "SCENES/world_map") return burrow::build_world_map_scene();
    run.levels_opened.push_back(path);
    return burrow::build_level_scene(path);
  });
  ASSERT_TRUE(run.tree.change_scene_to_file(level));
  play_solution(run, solution);
  for (int i = 0; i < 60 * 10 && run.tree.current_scene_path() != "SCENES/world_map"; ++i) run.frames(1);
  ASSERT_EQ(run.tree.current_scene_path(), "SCENES/world_map");
  run.frames(2);
}

// The map's portal `index` (0 for level 1-1) shows open and its click opens `scene`.
void expect_portal_opens(MapRun& run, int index, const std::string& scene) {
  run.frames(2);
  const std::string portal = burrow::map_layout::portal_node_path(index);
  EXPECT_FALSE(run.portal(index)->locked);
  EXPECT_EQ(run.node<engine::AnimatedSprite>(portal + "/Cloud")->animation(), "open");
  run.click_on(portal);
  for (int i = 0; i < 60 && run.tree.current_scene_path() == "SCENES/world_map"; ++i) run.frames(1);
  EXPECT_EQ(run.tree.current_scene_path(), scene);
}

}  // namespace

TEST(FirstRun, OpeningThenLevelOneThenBackToTheMapWithItsCarrot) {
  for (const char* difficulty : {"hard", "easy"}) {
    SCOPED_TRACE(difficulty);
    MapRun run;
    if (!burrow::level_scene_exists("SCENES/level_1_1")) GTEST_SKIP() << "level 1-1 is not in the game yet";
    const json solution = level_solution("SCENES/level_1_1.json");
    ASSERT_TRUE(solution.is_array() && !solution.empty()) << "level 1-1 has no stored solution";
    run.global->difficulty = difficulty;
    run.tree.set_scene_factory([](const std::string& path) -> std::unique_ptr<engine::Node> {
      if (path == "SCENES/world_map") return burrow::build_world_map_scene();
      return burrow::build_level_scene(path);
    });
    ASSERT_TRUE(run.tree.change_scene_to_file("SCENES/world_map"));
    run.frames(1);
    run.run_opening();
    run.click_on(burrow::map_layout::portal_node_path(0));
    ASSERT_EQ(run.tree.current_scene_path(), "SCENES/level_1_1");

    play_solution(run, solution);
    for (int i = 0; i < 60 * 10 && run.tree.current_scene_path() == "SCENES/level_1_1"; ++i) run.frames(1);
    ASSERT_EQ(run.tree.current_scene_path(), "SCENES/level_1_2") << "the win leads on";

    // Back to the map (the "back" action): straight onto world 1 with the win counted.
    run.platform.run_until_idle(5);
    run.platform.inject_key(SDLK_ESCAPE);
    for (int i = 0; i < 60 * 5 && run.tree.current_scene_path() != "SCENES/world_map"; ++i) run.frames(1);
    ASSERT_EQ(run.tree.current_scene_path(), "SCENES/world_map");
    run.frames(2);
    EXPECT_EQ(run.camera_x(), burrow::map_layout::WORLD_STATIONS[0]);
    EXPECT_TRUE(run.hud_shown());
    const bool hard = std::string(difficulty) == "hard";
    EXPECT_EQ(run.node<engine::Label>("MapHud/Carrot_counter/Label")->text, "1/50");
    EXPECT_EQ(run.node<engine::Label>("MapHud/Star_counter/Label")->text, hard ? "1/50" : "0/50");
    EXPECT_TRUE(run.node(burrow::map_layout::portal_node_path(0) + "/carrot")->visible());
    EXPECT_TRUE(run.printed("✅ Game saved."));
  }
}

// World 1's last win opens world 2: level 1-15's stored solution through the real scene,
// back to the map, the arrow to world 2, and its first portal opens level 2-1.
TEST(FirstRun, WinningTheLastMeadowLevelOpensTheBeach) {
  MapRun run;
  if (!burrow::level_scene_exists("SCENES/level_2_1")) GTEST_SKIP() << "level 2-1 is not in the game yet";
  win_from_the_table(run, "SCENES/level_1_15", 14);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(run.node<engine::Label>("MapHud/Carrot_counter/Label")->text, "15/50");

  run.click_on("MapHud/Worlds_List/Right_Button");
  ASSERT_EQ(run.global->current_world, 2) << "15 completions open world 2";
  expect_portal_opens(run, 15, "SCENES/level_2_1");
}

// World 2's last win opens world 3: level 2-12's stored solution through the real scene
// returns to the map, opens the record of level 3-1 and the arrow to world 3; once level
// 3-1 is in the game its portal opens it.
TEST(FirstRun, WinningTheLastBeachLevelOpensTheSnow) {
  MapRun run;
  if (!burrow::level_scene_exists("SCENES/level_2_12")) GTEST_SKIP() << "level 2-12 is not in the game yet";
  run.global->current_world = 2;
  win_from_the_table(run, "SCENES/level_2_12", 26);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(run.node<engine::Label>("MapHud/Carrot_counter/Label")->text, "27/50");
  EXPECT_TRUE(run.global->Levels["27"]["gold_complete"].get<bool>());
  EXPECT_TRUE(run.global->Levels["28"]["access"].get<bool>());

  run.click_on("MapHud/Worlds_List/Right_Button");
  ASSERT_EQ(run.global->current_world, 3) << "27 completions open world 3";
  if (!burrow::level_scene_exists("SCENES/level_3_1")) return;
  expect_portal_opens(run, 27, "SCENES/level_3_1");
}

// Every stored solution, played through the whole game: scene load, clicks at cell
// centres, virtual time. The win, the save and the next scene are checked, and the
// controller's state after every turn equals what the rules alone give.
#include <filesystem>

#include "CODE/core/levels.h"
#include "CODE/rules/move.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

std::vector<std::string> level_scenes() {
  std::vector<std::string> out;
  const std::filesystem::path dir = engine::data_path("SCENES");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("level_", 0) == 0 && entry.path().extension() == ".json") {
      out.push_back("SCENES/" + entry.path().stem().string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

class Replay : public LevelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Replay, StoredSolutionWinsSavesAndLoadsTheNextScene) {
  const std::string path = GetParam();
  const std::optional<rules::LevelData> loaded = open_stored(path);
  ASSERT_TRUE(loaded);
  const rules::LevelData& data = *loaded;
  if (data.solution.empty()) GTEST_SKIP() << path << " has no stored solution yet";
  LevelController* game = level();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->player_active);

  ASSERT_TRUE(play_checked(data));
  EXPECT_TRUE(game->victory());
  EXPECT_GE(game->turns_left(), 0) << "won within the budget on hard";

  // The save is on disk at once, before the closing sequence.
  const LevelRecord own = read_record(services.global->Levels, data.level_number);
  EXPECT_TRUE(own.complete);
  EXPECT_TRUE(own.gold_complete);
  if (data.level_number < LEVEL_COUNT) {
    EXPECT_TRUE(read_record(services.global->Levels, data.level_number + 1).access);
  }
  EXPECT_TRUE(std::filesystem::exists(data_dir / "savegame.json"));
  EXPECT_TRUE(std::filesystem::exists(data_dir / "savegame_backup.json"));

  seconds(2.1);
  const std::string expected = level_scene_exists(data.next_scene) || data.next_scene == WORLD_MAP_SCENE
                                   ? data.next_scene
                                   : std::string(WORLD_MAP_SCENE);
  EXPECT_EQ(tree.current_scene_path(), expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, Replay, ::testing::ValuesIn(level_scenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
}  // namespace burrow::testing

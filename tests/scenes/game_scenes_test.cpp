#include "CODE/scenes/game_scenes.h"

#include <gtest/gtest.h>

#include <string>

// The factory is what every scene change goes through: the map, every level, and a clear
// refusal for anything else.
TEST(GameScenes, BuildsTheMapAndLevelsAndRefusesUnknownPaths) {
  struct Case {
    std::string path;
    bool built;
  };
  for (const Case& c : {Case{"SCENES/world_map", true}, Case{"SCENES/level_1_1", true},
                        Case{"SCENES/level_9_9", false}, Case{"SCENES/../../etc/passwd", false},
                        Case{"SCENES/rabbit", false}, Case{"", false}}) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto scene = burrow::build_game_scene(c.path);
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(scene != nullptr, c.built) << c.path;
    if (!c.built) {
      EXPECT_NE(said.find(c.path), std::string::npos) << "the refusal names the scene: " << said;
    }
  }
}

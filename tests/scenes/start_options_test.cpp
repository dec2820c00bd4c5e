#include "CODE/scenes/start_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CODE/scenes/game_scenes.h"

// What `burrow` accepts on its command line, and that everything else is refused with a reason
// before a window opens.
TEST(StartOptions, AcceptsTheScenesAndRunOptionsAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> args;
    std::string scene;  // empty: refused
    int frames = 0;
    std::string refusal = "";  // part of the reason
  };
  const Case cases[] = {
      {{}, burrow::FIRST_SCENE},
      {{"--scene", "SCENES/level_1_15"}, "SCENES/level_1_15"},
      {{"--scene", "SCENES/world_map", "--frames", "5"}, "SCENES/world_map", 5},
      {{"--screenshot", "out.png", "--scene", "SCENES/level_1_1"}, "SCENES/level_1_1", 30},
      {{"--screenshot", "out.png", "--frames", "2"}, burrow::FIRST_SCENE, 2},
      {{"--scene", "SCENES/level_9_9"}, "", 0, "SCENES/level_9_9"},
      {{"--scene", "SCENES/rabbit"}, "", 0, "unknown scene"},
      {{"--scene"}, "", 0, "--scene needs a value"},
      {{"--frames", "0"}, "", 0, "--frames"},
      {{"--frames", "3x"}, "", 0, "3x"},
      {{"--level", "SCENES/level_1_1"}, "", 0, "unknown option --level"},
      {{"SCENES/level_1_1"}, "", 0, "unknown option"},
  };
  for (const Case& c : cases) {
    const burrow::StartOptions options = burrow::parse_start_options(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    if (c.scene.empty()) {
      EXPECT_NE(options.error.find(c.refusal), std::string::npos) << shown << ": " << options.error;
      continue;
    }
    EXPECT_EQ(options.error, "") << shown;
    EXPECT_EQ(options.scene, c.scene) << shown;
    EXPECT_EQ(options.run.max_frames, c.frames) << shown;
  }
}

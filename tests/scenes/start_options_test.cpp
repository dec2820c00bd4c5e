#include "CODE/scenes/start_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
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

namespace {

// Runs `exit_before_start` and returns its status with what it wrote to each stream.
struct EarlyExit {
  std::optional<int> status;
  std::string out, err;
};

std::string read_all(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

EarlyExit run_early_exit(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EarlyExit result;
  result.status = burrow::exit_before_start(burrow::parse_start_options(args), out, err);
  result.out = read_all(out);
  result.err = read_all(err);
  return result;
}

}  // namespace

// --help is an answer, not a refusal: the usage on standard output and status 0, whatever
// follows it; a refused line still says why on standard error with status 2.
TEST(StartOptions, HelpPrintsTheUsageAndExitsCleanly) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--help", "--level"}, {"--scene", "SCENES/level_1_1", "--help"}}) {
    const EarlyExit run = run_early_exit(args);
    ASSERT_EQ(run.status, 0) << args[0];
    EXPECT_EQ(run.out.rfind(burrow::START_USAGE, 0), 0u) << run.out;
    for (const char* option : {"--scene", "--frames", "--screenshot", "--help"})
      EXPECT_NE(run.out.find(std::string("  ") + option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
  }
  const EarlyExit refused = run_early_exit({"--level"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("unknown option --level"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find(burrow::START_USAGE), std::string::npos) << refused.err;
  EXPECT_EQ(run_early_exit({"--scene", "SCENES/level_1_1"}).status, std::nullopt);
}

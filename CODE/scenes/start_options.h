#pragma once
// The command line of the game executable:
//   burrow [--scene PATH] [--screenshot PNG] [--frames N] [--help]
// --scene opens that scene in place of the world map (a level "SCENES/level_1_15", the map
// "SCENES/world_map"), after the services start as they always do; --frames N stops after N
// frames, and with --screenshot the last one is written as a PNG (30 frames if N is not given).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/app.h"

namespace burrow {

struct StartOptions {
  std::string scene;  // the scene entered first
  engine::RunOptions run;
  std::string error;  // not empty: the arguments are refused, for this reason
  bool help = false;  // --help or -h: print the usage and start nothing
};

inline constexpr const char* START_USAGE = "usage: burrow [--scene PATH] [--screenshot PNG] [--frames N] [--help]";

// `args` are the arguments after the program name. An unknown option, a missing or bad value
// and a scene the game cannot build are refused; --help wins over everything after it.
StartOptions parse_start_options(const std::vector<std::string>& args);

// What the command line decides before a window opens: with --help the usage goes to `out`
// and the exit status is 0; a refusal goes to `err` with the usage, status 2. Otherwise the
// game starts (no status).
std::optional<int> exit_before_start(const StartOptions& options, std::FILE* out, std::FILE* err);

}  // namespace burrow

#pragma once
// `Global`: the game's process-wide state. It is a service node that exists before the
// first scene and lives until the game quits; scenes read and write its fields directly.
#include <nlohmann/json.hpp>
#include <string>

#include "CODE/core/levels.h"
#include "engine/node.h"

#ifndef BURROW_MOBILE_BUILD
#define BURROW_MOBILE_BUILD 1
#endif

namespace burrow {

// The phone build's flag as this program was built (the CMake option `Mobile_build`).
inline constexpr bool MOBILE_BUILD = BURROW_MOBILE_BUILD != 0;

class Global : public engine::Node {
 public:
  // `mobile_build` is the build's flag; tests pass the other form.
  explicit Global(bool mobile_build = MOBILE_BUILD);

  // Progress: level records "1".."50" and the three counters. Saved whole.
  nlohmann::json Levels = default_levels();
  // Settings, saved in the settings file.
  bool fullscreen = true;
  double music_volume = 1.0;
  double sfx_volume = 1.0;
  std::string difficulty = "hard";
  // Run-time only, never saved.
  int current_world = 1;
  const bool Mobile_build;
  bool intro = false;
};

// Turns a level start adds to its budget: "medium" 1, "easy" 3, anything else 0.
int difficulty_bonus(const std::string& difficulty);
// Only "hard" earns a gold completion.
bool earns_gold(const std::string& difficulty);

}  // namespace burrow

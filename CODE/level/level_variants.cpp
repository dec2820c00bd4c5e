#include "CODE/level/level_variants.h"


namespace burrow {

namespace {

// "SCENES/level_1_3" -> "Level_1_3": the root's node name.
std::string root_name(const rules::LevelData& level) {
  const auto slash = level.path.find_last_of('/');
  std::string name = slash == std::string::npos ? level.path : level.path.substr(slash + 1);
  if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name.empty() ? "Level" : name;
}

}  // namespace

std::unique_ptr<LevelController> make_level_controller(const rules::LevelData& level) {
  // One controller for every row of features: the level's row decides what it plays.
  return std::make_unique<LevelController>(root_name(level), level);
}

}  // namespace burrow

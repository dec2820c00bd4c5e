#include "CODE/level/level_variants.h"

#include "CODE/level/crab_level_controller.h"
#include "CODE/level/lily_level_controller.h"
#include "CODE/level/ring_level_controller.h"
#include "CODE/level/wood_level_controller.h"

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
  switch (level.variant) {
    case rules::Variant::wood: return std::make_unique<WoodLevelController>(root_name(level), level);
    case rules::Variant::lily: return std::make_unique<LilyLevelController>(root_name(level), level);
    case rules::Variant::ring: return std::make_unique<RingLevelController>(root_name(level), level);
    case rules::Variant::crab: return std::make_unique<CrabLevelController>(root_name(level), level);
    case rules::Variant::base: break;
  }
  return std::make_unique<LevelController>(root_name(level), level);
}

}  // namespace burrow

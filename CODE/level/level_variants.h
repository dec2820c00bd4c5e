#pragma once
// The controller variant a level file names.
#include <memory>

#include "CODE/level/level_controller.h"

namespace burrow {

std::unique_ptr<LevelController> make_level_controller(const rules::LevelData& level);

}  // namespace burrow

#pragma once
// Builds a level scene from its file: SCENES/<name>.json read through the rules' loader,
// then the tile map, the hole, the obstacles, the pieces, the sounds, the HUD and the
// controller variant the file names.
#include <memory>
#include <string>

#include "CODE/rules/level_data.h"
#include "engine/node.h"

namespace burrow {

// `path` is the scene path ("SCENES/level_1_3"). Null on a bad or missing file, with the
// reason (file, field, problem) on the console.
std::unique_ptr<engine::Node> build_level_scene(const std::string& path);
// The same from a loaded level (its `path` is the scene path).
std::unique_ptr<engine::Node> build_level_scene(const rules::LevelData& level);
// A level file exists for this scene path.
bool level_scene_exists(const std::string& path);

}  // namespace burrow

/*
 * Maps a scene path to its builder: the world map by exact match, a level by its prefix; the
 * existence check asks the level code rather than rely on the prefix.
 */
#include "CODE/scenes/game_scenes.h"

#include <cstdio>

#include "CODE/level/level_scene.h"
#include "CODE/world_map/world_map_scene.h"

namespace burrow {

std::unique_ptr<engine::Node> build_game_scene(const std::string& path) {
  if (path == FIRST_SCENE) return build_world_map_scene();
  if (path.starts_with("SCENES/level_")) return build_level_scene(path);
  std::printf("❌ Unknown scene: %s\n", path.c_str());
  return nullptr;
}

bool game_scene_exists(const std::string& path) { return path == FIRST_SCENE || level_scene_exists(path); }

}  // namespace burrow

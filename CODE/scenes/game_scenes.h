#pragma once
// The game's scene factory: builds a scene from its path, as a scene change asks for it.
#include <memory>
#include <string>

#include "engine/node.h"

namespace burrow {

inline constexpr const char* FIRST_SCENE = "SCENES/world_map";

// "SCENES/world_map" or a level scene "SCENES/level_W_N"; null (with a console line) for a
// path that names no scene of the game.
std::unique_ptr<engine::Node> build_game_scene(const std::string& path);
// The factory has a scene for this path (a level: its file is there), so a start can be
// refused before any window opens.
bool game_scene_exists(const std::string& path);

}  // namespace burrow

#pragma once
// SCENES/world_map: the hub scene, built as a node tree (stations, portals, the menu
// layer, the opening, credits and settings), with its hover notifications wired to the
// controllers' handlers as the scene's own connections.
#include <memory>

#include "engine/node.h"

namespace burrow {

std::unique_ptr<engine::Node> build_world_map_scene();

}  // namespace burrow

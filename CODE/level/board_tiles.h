#pragma once
// The level's tile map `Tiles/Grass`: the playing ground from the file's "Grass" layer
// (terrain ids kept, so the board pass can read them back), rims where ground meets a
// gap, cliff faces under the ground's lower edges, and decorations off the playing cells.
#include <memory>
#include <string>
#include <vector>

#include "CODE/rules/level_data.h"
#include "engine/tile_map.h"

namespace burrow {

// The world's look: 1 grass, 2 beach, 3 snow, 4 moon.
std::string world_style(int world);
int world_of(const rules::LevelData& level);

// Fills `map` (layers "Grass", "Cliff", "Decor") from the level's layers.
void build_board_tiles(engine::TileMap& map, const rules::LevelData& level);
// The ponds, indexed y * 22 + x: gap cells that the board's outer gaps do not reach.
std::vector<bool> pond_cells(const rules::LevelData& level);
// Fills `map` (layers "Water", "Foam") with water on the ponds and foam along their shores.
void build_pond_tiles(engine::TileMap& map, const rules::LevelData& level);

}  // namespace burrow

#pragma once
// The level's tile map `Tiles/Grass`: the playing ground from the file's "Grass" layer
// (terrain ids kept, so the board pass can read them back), rims where ground meets a
// gap, cliff faces under the ground's lower edges, and decorations off the playing cells.
// Its water map `Tiles/Water`: ponds and the lanes the lily pads drift along.
// A level whose variant has water (the rings') is land in the sea instead: every cell
// without a tile is water, "Grass" tiles of another terrain than 0 are decorations,
// "Borders" tiles rocks or piers in the sea, and the sand meets the sea in a low bank.
#include <memory>
#include <string>
#include <vector>

#include "CODE/rules/level_data.h"
#include "engine/tile_map.h"

namespace burrow {

// The world's look: 1 grass, 2 beach, 3 snow, 4 moon.
std::string world_style(int world);
int world_of(const rules::LevelData& level);

// Fills `map` (layers "Grass", "Ice", "Cliff", "Decor", "Borders") from the level's layers;
// "Ice" (rows with ice) has `ice` / `ice_edge_N` on the ice, rounded off where it meets
// other cells, and `powder` on the powder cells, over the ground under both.
void build_board_tiles(engine::TileMap& map, const rules::LevelData& level);
// The ponds, indexed y * 22 + x: gap cells that the board's outer gaps do not reach.
std::vector<bool> pond_cells(const rules::LevelData& level);
// The pads' lanes, indexed y * 22 + x: every gap cell a pad's circuit passes (it follows
// the rotators alone, whatever the other pads do) and every rotator in a gap.
std::vector<bool> pad_lane_cells(const rules::LevelData& level);
// Ponds and lanes: the gap cells drawn as water.
std::vector<bool> water_cells(const rules::LevelData& level);
// Fills `map` (layers "Water", "Foam", "Rim") with water on the ponds and, with `lanes`
// (the world has water of its own), on the lanes; foam along the shores, and a dam
// (`pond_rim_N`) where the water meets the island's open edge, else foam there too.
// The board's tiles treat the lanes the same way where the world's set has water.
// In the sea: water on every water cell and under the borders and the shore's land, foam
// where it meets land.
void build_pond_tiles(engine::TileMap& map, const rules::LevelData& level, bool lanes);

// `set` with its water cycling through `water_frame_0`, `water_frame_1`, ... where the
// set's own file does not animate `water_frame_0`; `set` itself when it does or has
// fewer than two frames.
engine::TileSetPtr with_water_animation(engine::TileSetPtr set);
constexpr double WATER_FPS = 3.0;

}  // namespace burrow

// Cell <-> position on the 32-pixel grid, including points left of and above the origin.
#include <gtest/gtest.h>

#include "engine/tile_map.h"

namespace {

using engine::TileMap;
using engine::Vec2;
using engine::Vec2i;

// Negative positions tell flooring from truncation: -0.5 / 32 is about -0.02, which truncates to 0
// but floors to -1, and -64.5 / 32 is about -2.02, which gives -3. A position exactly on an edge
// belongs to the cell that starts there, so 32 is in cell 1 and -32 in cell -1.
TEST(TileMap, LocalToMapUsesFloorDivision) {
  TileMap map;
  const struct {
    Vec2 position;
    Vec2i cell;
  } cases[] = {
      {{0, 0}, {0, 0}},       {{31.9f, 31.9f}, {0, 0}}, {{32, 32}, {1, 1}},   {{16, 48}, {0, 1}},
      {{-0.5f, 5}, {-1, 0}},  {{-32, -32}, {-1, -1}},   {{-33, -64.5f}, {-2, -3}},
      {{703.9f, 415.9f}, {21, 12}}, {{704, 416}, {22, 13}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map.local_to_map(c.position), c.cell) << c.position.x << "," << c.position.y;
  }
}

TEST(TileMap, MapToLocalIsTheCellCentreAndRoundTrips) {
  TileMap map;
  EXPECT_EQ(map.map_to_local({0, 0}), (Vec2{16, 16}));
  EXPECT_EQ(map.map_to_local({21, 12}), (Vec2{688, 400}));
  // The centre is cell * 32 + 16 on each axis, also below zero: -1 gives -16 and -2 gives -48.
  EXPECT_EQ(map.map_to_local({-1, -2}), (Vec2{-16, -48}));
  for (Vec2i cell : {Vec2i{0, 0}, Vec2i{5, 7}, Vec2i{-3, -1}, Vec2i{21, 12}}) {
    EXPECT_EQ(map.local_to_map(map.map_to_local(cell)), cell);
  }
}

TEST(TileMap, CellsHoldTileAndTerrainPerLayer) {
  TileMap map;
  map.set_cell("Grass", {2, 3}, 7, 0);
  map.set_cell("Ice", {2, 3}, 12);
  map.set_cell("Grass", {-1, -1}, 4, 1);
  EXPECT_EQ(map.get_cell_tile("Grass", {2, 3}), 7);
  EXPECT_EQ(map.get_cell_terrain("Grass", {2, 3}), 0);
  EXPECT_EQ(map.get_cell_tile("Ice", {2, 3}), 12);
  // The "Ice" cell was set without a terrain argument, which must read back as no terrain and not
  // as terrain 0.
  EXPECT_EQ(map.get_cell_terrain("Ice", {2, 3}), TileMap::NO_TERRAIN);
  EXPECT_EQ(map.get_cell_tile("Grass", {-1, -1}), 4);
  // Empty cells and unknown layers read as nothing, never as tile 0.
  EXPECT_EQ(map.get_cell_tile("Grass", {0, 0}), TileMap::NO_TILE);
  EXPECT_EQ(map.get_cell_tile("Borders", {2, 3}), TileMap::NO_TILE);
  EXPECT_EQ(map.get_cell_terrain("Borders", {2, 3}), TileMap::NO_TERRAIN);
  map.erase_cell("Grass", {2, 3});
  EXPECT_EQ(map.get_cell_tile("Grass", {2, 3}), TileMap::NO_TILE);
  EXPECT_EQ(map.get_used_cells("Grass").size(), 1u);
  // Looking up "Borders" above must not have created a layer, and "Grass" stays because (-1, -1)
  // still holds a tile.
  EXPECT_EQ(map.layer_names(), (std::vector<std::string>{"Grass", "Ice"}));
}

}  // namespace

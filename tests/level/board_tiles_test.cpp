// The board's tiles: decorated land rounds off at the island's rim, ponds get water, foam
// and banks, the open gaps get cliffs, and the playing ground keeps terrain 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CODE/level/board_tiles.h"
#include "engine/files.h"

namespace burrow::testing {
namespace {

// Ground on x 2..8, y 2..6 around a one-cell pond at (5, 4); one decoration above the
// ground at (4, 1) and one inside a notch at (8, 2).
rules::LevelData small_island() {
  rules::LevelData level;
  level.path = "SCENES/level_tiles";
  level.legend['g'] = rules::TileKind{"ground", 0};
  level.legend['c'] = rules::TileKind{"cliff", 1};
  std::vector<std::string> grass(13, std::string(22, 'c'));
  std::vector<std::string> decor(13, std::string(22, '.'));
  for (int y = 2; y <= 6; ++y) {
    for (int x = 2; x <= 8; ++x) grass[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'g';
  }
  grass[4][5] = 'c';
  grass[2][8] = 'c';
  decor[1][4] = 'f';
  decor[2][8] = 'f';
  level.layers = {rules::TileLayer{"Grass", grass}, rules::TileLayer{"Decor", decor}};
  return level;
}

bool is_one_of(const engine::TileMap& map, const std::string& layer, engine::Vec2i cell, const std::string& name) {
  const std::vector<int>& tiles = map.tile_set->tiles_named(name);
  return std::find(tiles.begin(), tiles.end(), map.get_cell_tile(layer, cell)) != tiles.end();
}

TEST(BoardTiles, RimsBanksAndFoamFollowTheLand) {
  const rules::LevelData level = small_island();
  engine::TileMap board("Grass");
  board.tile_set = engine::TileSet::load(engine::data_path("assets/tiles/grass.json"));
  ASSERT_TRUE(board.tile_set);
  build_board_tiles(board, level);
  engine::TileMap water("Water");
  water.tile_set = board.tile_set;
  build_pond_tiles(water, level);

  struct Case {
    const char* what;
    const engine::TileMap& map;
    const char* layer;
    engine::Vec2i cell;
    const char* tile;
  };
  const Case cases[] = {
      {"decoration on the rim: gaps up, right and left", board, "Decor", {4, 1}, "decor_edge_11"},
      {"decoration in a notch: a gap above and to the right", board, "Decor", {8, 2}, "decor_edge_3"},
      {"ground beside the decoration keeps no rim on that side", board, "Grass", {4, 2}, "ground"},
      {"ground over the pond", board, "Grass", {5, 3}, "ground_edge_4"},
      {"the pond under ground meets it in a bank", board, "Cliff", {5, 4}, "bank_0"},
      {"an open gap under ground gets a cliff", board, "Cliff", {3, 7}, "cliff_3"},
      {"pond water", water, "Water", {5, 4}, "water_frame_0"},
      {"foam on all four shores of the pond", water, "Foam", {5, 4}, "foam_15"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(is_one_of(c.map, c.layer, c.cell, c.tile)) << c.what;
  }
  EXPECT_EQ(water.get_cell_tile("Water", {3, 7}), engine::TileMap::NO_TILE) << "open gaps hold no water";
  for (engine::Vec2i cell : {engine::Vec2i{2, 2}, engine::Vec2i{8, 6}, engine::Vec2i{5, 3}}) {
    EXPECT_EQ(board.get_cell_terrain("Grass", cell), 0) << "playing ground is terrain 0";
  }
  EXPECT_EQ(board.get_cell_terrain("Grass", {4, 1}), engine::TileMap::NO_TERRAIN) << "decorations are no ground";
}

}  // namespace
}  // namespace burrow::testing

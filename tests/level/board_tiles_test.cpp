// The board's tiles: decorated land rounds off at the island's rim, ponds and the pads'
// lanes get water, foam and banks, the open gaps get cliffs, and the playing ground keeps
// terrain 0; a ring level's sea fills every cell without a tile, around its rocks and
// piers. The water animates, a rotator's arrow shows over a pad resting on it, and a
// rabbit sits in its ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CODE/level/board_tiles.h"
#include "CODE/pieces/jumping_piece.h"
#include "engine/files.h"
#include "level_fixture.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::testing {
namespace {

// Ground on x 2..8, y 2..6 around a one-cell pond at (5, 4); one decoration above the
// ground at (4, 1) and one inside a notch at (8, 2). A second island on x 10..12 is cut
// by a pad's lane down column 11 that opens onto the sky at both ends: the pad shuttles
// between the rotators at (11, 2) and (11, 6) and passes a decoration at (11, 4).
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
  for (int y = 2; y <= 6; ++y) {
    for (int x : {10, 12}) grass[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'g';
  }
  grass[4][5] = 'c';
  grass[2][8] = 'c';
  decor[1][4] = 'f';
  decor[2][8] = 'f';
  decor[4][11] = 'f';
  level.layers = {rules::TileLayer{"Grass", grass}, rules::TileLayer{"Decor", decor}};
  level.lilies = {rules::PieceEntry{{11, 3}, rules::Direction::down}};
  level.rotators = {rules::RotatorEntry{{11, 2}, rules::Direction::down},
                    rules::RotatorEntry{{11, 6}, rules::Direction::up}};
  return level;
}

bool is_one_of(const engine::TileMap& map, const std::string& layer, engine::Vec2i cell, const std::string& name) {
  const std::vector<int>& tiles = map.tile_set->tiles_named(name);
  return std::find(tiles.begin(), tiles.end(), map.get_cell_tile(layer, cell)) != tiles.end();
}

// The level's board and water maps, drawn with the tile set at `set`.
struct BoardMaps {
  engine::TileMap board{"Grass"};
  engine::TileMap water{"Water"};
  BoardMaps(const rules::LevelData& level, const std::string& set) {
    board.tile_set = water.tile_set = engine::TileSet::load(engine::data_path(set));
    if (!board.tile_set) return;
    build_board_tiles(board, level);
    build_pond_tiles(water, level, true);
  }
};

// A cell of a map's layer and a name its tile must have.
struct TileCase {
  const char* what;
  const engine::TileMap& map;
  const char* layer;
  engine::Vec2i cell;
  const char* tile;
};

void expect_tiles(const std::vector<TileCase>& cases) {
  for (const TileCase& c : cases) {
    EXPECT_TRUE(is_one_of(c.map, c.layer, c.cell, c.tile)) << c.what;
  }
}

TEST(BoardTiles, RimsBanksAndFoamFollowTheLand) {
  const BoardMaps maps(small_island(), "assets/tiles/grass.json");
  ASSERT_TRUE(maps.board.tile_set);
  const engine::TileMap& board = maps.board;
  const engine::TileMap& water = maps.water;

  // Where the world's art has a dam for water meeting the sky, the lane's open ends get
  // it; else the foam closes them.
  const bool dams = !board.tile_set->tiles_named("pond_rim_1").empty();
  expect_tiles({
      {"decoration on the rim: gaps up, right and left", board, "Decor", {4, 1}, "decor_edge_11"},
      {"decoration in a notch: a gap above and to the right", board, "Decor", {8, 2}, "decor_edge_3"},
      {"ground beside the decoration keeps no rim on that side", board, "Grass", {4, 2}, "ground"},
      {"ground over the pond", board, "Grass", {5, 3}, "ground_edge_4"},
      {"the pond under ground meets it in a bank, square into the land beside", board, "Cliff", {5, 4}, "bank_3"},
      {"an open gap under ground gets a cliff", board, "Cliff", {3, 7}, "cliff_3"},
      {"pond water", water, "Water", {5, 4}, "water_frame_0"},
      {"foam on all four shores of the pond", water, "Foam", {5, 4}, "foam_15"},
      {"lane water where the pad drifts", water, "Water", {11, 3}, "water_frame_0"},
      {"lane water on the rotator at the lane's end", water, "Water", {11, 6}, "water_frame_0"},
      {"the lane stays water under a decoration", water, "Water", {11, 4}, "water_frame_0"},
      {"foam on the lane's two shores", water, "Foam", {11, 4}, "foam_10"},
      {"the lane's upper end meets the sky", water, dams ? "Rim" : "Foam", {11, 2}, dams ? "pond_rim_1" : "foam_11"},
      {"the lane's lower end meets the sky", water, dams ? "Rim" : "Foam", {11, 6}, dams ? "pond_rim_4" : "foam_14"},
      {"ground between a gap and the lane gets rims on both", board, "Grass", {10, 4}, "ground_edge_10"},
      {"the island's face runs on under the lane", board, "Cliff", {11, 7}, "cliff_3"},
  });
  for (engine::Vec2i cell : {engine::Vec2i{3, 7}, engine::Vec2i{11, 1}, engine::Vec2i{11, 7}}) {
    EXPECT_EQ(water.get_cell_tile("Water", cell), engine::TileMap::NO_TILE) << "open gaps off the lanes hold no water";
  }
  EXPECT_EQ(board.get_cell_tile("Decor", {11, 4}), engine::TileMap::NO_TILE) << "no decoration over a lane";
  EXPECT_EQ(board.get_cell_tile("Cliff", {11, 2}), engine::TileMap::NO_TILE) << "no cliff hangs in the lane";
  for (engine::Vec2i cell : {engine::Vec2i{2, 2}, engine::Vec2i{8, 6}, engine::Vec2i{5, 3}}) {
    EXPECT_EQ(board.get_cell_terrain("Grass", cell), 0) << "playing ground is terrain 0";
  }
  EXPECT_EQ(board.get_cell_terrain("Grass", {4, 1}), engine::TileMap::NO_TERRAIN) << "decorations are no ground";
}

// Sand on x 3..6, y 3..5, dunes along its top (3..6, 2) and one off in the sea at (15, 8).
// "Borders": a pier from the sand's right side at (7, 4)..(8, 4), rocks at (10, 4)..(10, 5)
// and alone at (13, 11), and a rock mark under sand at (5, 5). A "Decor" mark on the open
// sea at (12, 9).
rules::LevelData small_beach() {
  rules::LevelData level;
  level.path = "SCENES/level_beach_tiles";
  level.label = "2-1";
  level.variant = rules::Variant::ring;
  level.legend['g'] = rules::TileKind{"ground", 0};
  level.legend['d'] = rules::TileKind{"decor", 1};
  level.legend['r'] = rules::TileKind{"border", 1};
  level.legend['j'] = rules::TileKind{"jetty", 1};
  std::vector<std::string> grass(13, std::string(22, '.'));
  std::vector<std::string> borders(13, std::string(22, '.'));
  std::vector<std::string> decor(13, std::string(22, '.'));
  for (int x = 3; x <= 6; ++x) {
    grass[2][static_cast<std::size_t>(x)] = 'd';
    for (int y = 3; y <= 5; ++y) grass[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'g';
  }
  grass[8][15] = 'd';
  borders[4][7] = borders[4][8] = 'j';
  borders[4][10] = borders[5][10] = borders[11][13] = 'r';
  borders[5][5] = 'r';
  decor[9][12] = 'f';
  level.layers = {rules::TileLayer{"Grass", grass}, rules::TileLayer{"Borders", borders},
                  rules::TileLayer{"Decor", decor}};
  return level;
}

TEST(BoardTiles, TheSeaFillsEveryCellWithoutATileAroundItsBorders) {
  const BoardMaps maps(small_beach(), "assets/tiles/beach.json");
  ASSERT_TRUE(maps.board.tile_set);
  const engine::TileMap& board = maps.board;
  const engine::TileMap& water = maps.water;
  expect_tiles({
      {"open sea, far from any land", water, "Water", {18, 11}, "water_frame_0"},
      {"the sea under a Decor mark, which a ring level does not draw", water, "Water", {12, 9}, "water_frame_0"},
      {"foam where the sea meets sand on its left", water, "Foam", {7, 3}, "foam_8"},
      {"foam where the sea meets a dune on its right", water, "Foam", {2, 2}, "foam_2"},
      {"foam under a dune alone in the sea", water, "Foam", {15, 9}, "foam_1"},
      {"the sea under the rocks", water, "Water", {10, 4}, "water_frame_0"},
      {"the sea under the sand's rounded corner", water, "Water", {3, 5}, "water_frame_0"},
      {"a low bank under the sand's lower edge, running on to the right", board, "Cliff", {3, 6}, "bank_2"},
      {"the bank running on both ways", board, "Cliff", {4, 6}, "bank_3"},
      {"dunes round off at the shore: the sea above and to the left", board, "Decor", {3, 2}, "decor_edge_9"},
      {"a dune alone in the sea is drawn all round", board, "Decor", {15, 8}, "decor_edge_15"},
      {"rocks alone", board, "Borders", {13, 11}, "border_0"},
      {"rocks running on down into more rocks", board, "Borders", {10, 4}, "border_4"},
      {"rocks running on up", board, "Borders", {10, 5}, "border_1"},
      {"the pier's first piece joins the sand and the next piece", board, "Borders", {7, 4}, "jetty_10"},
      {"the pier's end joins the piece before it", board, "Borders", {8, 4}, "jetty_8"},
      {"sand beside the pier gets its edge", board, "Grass", {6, 4}, "ground_edge_2"},
      {"sand over a rock mark stays sand", board, "Grass", {5, 5}, "ground_edge_4"},
  });
  const std::pair<const char*, engine::Vec2i> no_foam[] = {
      {"the sea runs on past the board's edge", {0, 0}},
      {"rocks ring themselves with foam", {11, 4}},
      {"the pier stands in the water", {8, 5}},
  };
  for (const auto& [what, cell] : no_foam) {
    EXPECT_EQ(water.get_cell_tile("Foam", cell), engine::TileMap::NO_TILE) << what;
  }
  EXPECT_EQ(water.get_cell_tile("Water", {4, 4}), engine::TileMap::NO_TILE) << "no sea under the inland sand";
  EXPECT_EQ(board.get_cell_tile("Borders", {5, 5}), engine::TileMap::NO_TILE) << "no rocks on sand";
  EXPECT_EQ(board.get_cell_tile("Decor", {12, 9}), engine::TileMap::NO_TILE) << "no decoration on the sea";
  for (engine::Vec2i cell : board.get_used_cells("Cliff")) {
    EXPECT_FALSE(is_one_of(board, "Cliff", cell, "cliff")) << "no cliff faces by the sea, at " << cell.x << ", " << cell.y;
  }
  EXPECT_EQ(board.get_cell_terrain("Grass", {4, 4}), 0) << "sand is the playing ground";
}

// Ice lies over the snow ground, rounded where it meets any other cell; powder on its own
// cells; only in a row with ice.
TEST(BoardTiles, IceAndPowderLieOverTheGroundInRowsWithIce) {
  rules::LevelData level = small_island();
  level.variant = rules::Variant::snow;
  for (rules::Cell c : {rules::Cell{3, 3}, rules::Cell{4, 3}}) rules::testing::add_ice(level, c);
  rules::testing::add_ice(level, {6, 5}, true);
  const BoardMaps snow(level, "assets/tiles/snow.json");
  ASSERT_TRUE(snow.board.tile_set);
  expect_tiles({
      {"ice meeting ground up, down and left", snow.board, "Ice", {3, 3}, "ice_edge_13"},
      {"ice meeting ground up, right and down", snow.board, "Ice", {4, 3}, "ice_edge_7"},
      {"ground under the ice", snow.board, "Grass", {3, 3}, "ground"},
      {"powder", snow.board, "Ice", {6, 5}, "powder"},
  });
  EXPECT_EQ(snow.board.get_cell_tile("Ice", {5, 3}), engine::TileMap::NO_TILE) << "plain ground";
  level.variant = rules::Variant::base;
  const BoardMaps plain(level, "assets/tiles/snow.json");
  EXPECT_EQ(plain.board.get_cell_tile("Ice", {3, 3}), engine::TileMap::NO_TILE) << "a row without ice";
}

TEST(BoardTiles, WaterCyclesItsFramesUnlessTheArtAnimatesIt) {
  std::string error;
  const std::string frames = R"("tiles": {"water_frame_0": [4], "water_frame_1": [5], "water_frame_2": [6]})";
  engine::TileSetPtr plain = engine::TileSet::parse(R"({"texture": "t.png", )" + frames + "}", "/", error);
  ASSERT_TRUE(plain) << error;
  const engine::TileSetPtr cycling = with_water_animation(plain);
  const double frame = 1.0 / WATER_FPS;
  EXPECT_EQ(cycling->shown_tile(4, 0.5 * frame), 4);
  EXPECT_EQ(cycling->shown_tile(4, 1.5 * frame), 5);
  EXPECT_EQ(cycling->shown_tile(4, 2.5 * frame), 6);
  EXPECT_EQ(cycling->shown_tile(4, 3.5 * frame), 4) << "the cycle loops";
  EXPECT_TRUE(plain->animated.empty()) << "the loaded set, shared by other maps, stays as it is";

  engine::TileSetPtr own = engine::TileSet::parse(
      R"({"texture": "t.png", )" + frames + R"(, "animated": {"4": {"frames": [4, 6], "fps": 1}}})", "/", error);
  ASSERT_TRUE(own) << error;
  EXPECT_EQ(with_water_animation(own), own) << "the art's own animation is kept";
}

class BoardDrawOrder : public LevelTest {
 protected:
  // Opens a board whose rows `first`..`last` are `row` ('g' ground) and the rest gaps.
  void open_board(const std::string& path, const std::string& row, int first, int last, const std::string& layout,
                  int rabbits, const std::string& variant = "base") {
    std::vector<std::string> rows(13, "");
    for (int y = first; y <= last; ++y) rows[static_cast<std::size_t>(y)] = row;
    open_ready(path, level_json(rows, layout, 5, rabbits, variant));
  }
  // Where `node` stands in this frame's draw list: a later place covers an earlier one.
  std::ptrdiff_t place(const engine::Node* node) {
    tree.collect_draw_list(drawn_);
    return std::find(drawn_.begin(), drawn_.end(), node) - drawn_.begin();
  }

 private:
  std::vector<engine::Node2D*> drawn_;
};

// A pad resting on a rotator: the arrow draws over the pad and under the rabbit.
TEST_F(BoardDrawOrder, RotatorArrowShowsOverARestingPad) {
  open_board("SCENES/level_draw_order", "..gg....gg", 2, 6,
             R"("HOLE": [9, 3], "Rabbit_1": "rabbit", "Rabbit_1_coords": [3, 4], "Rabbit_1_direction": "right",)"
             R"( "Lily_1": "lily", "Lily_1_coords": [4, 4], "Lily_1_direction": "right",)"
             R"( "Rotator_1_coords": [4, 4], "Rotator_1_direction": "right",)"
             R"( "Rotator_2_coords": [7, 4], "Rotator_2_direction": "left")",
             1, "lily");
  const LevelNodes& nodes = level()->nodes();
  const engine::Node* arrow = level()->get_node("Rotator_1");
  ASSERT_TRUE(arrow);
  const engine::Node* backing = arrow->children().empty() ? nullptr : arrow->children().front().get();
  const engine::Node* pad = nodes.lilies().front()->get_node("Sprite");
  const engine::Node* rabbit = nodes.rabbits().front()->get_node("Sprite");
  ASSERT_TRUE(pad && rabbit && backing);
  EXPECT_LT(place(pad), place(arrow));
  EXPECT_LT(place(arrow), place(rabbit));
  EXPECT_LT(place(backing), place(pad)) << "the arrow's backing stays under the pad";
}

// A rabbit sits in its ring: the ring under it, the ring's near half over it, and a rabbit
// on the sand in the row below over both.
TEST_F(BoardDrawOrder, ARabbitSitsInItsRing) {
  std::vector<std::string> rows(13, "");
  rows[3] = rows[4] = "..gggg";
  rows[5] = rows[6] = "..ggggg";
  open_ready("SCENES/level_draw_ring",
             level_json(rows,
                        R"("HOLE": [2, 6], "Rabbit_1": "rabbit", "Rabbit_1_coords": [4, 4], "Rabbit_1_direction": "right",)"
                        R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [6, 5], "Rabbit_2_direction": "up",)"
                        R"( "Object_1_coords": [5, 4], "Swim_Ring_1": "swim_ring", "Swim_Ring_1_coords": [6, 4])",
                        5, 2, "ring"));
  move({4, 4}, {6, 4});
  const LevelController& game = *level();
  ASSERT_EQ(game.nodes().rabbits()[0]->position, centre({6, 4}));
  const engine::Node* ring = game.nodes().swim_rings().front()->get_node("Sprite");
  const engine::Node* front = game.nodes().swim_rings().front()->get_node("Front");
  const engine::Node* rider = game.nodes().rabbits()[0]->get_node("Sprite");
  const engine::Node* below = game.nodes().rabbits()[1]->get_node("Sprite");
  ASSERT_TRUE(ring && front && rider && below);
  EXPECT_LT(place(ring), place(rider));
  EXPECT_LT(place(rider), place(front)) << "the rabbit sits in the ring";
  EXPECT_LT(place(front), place(below)) << "the row below covers the ring";
}

// The board draws by row: of a rabbit and an obstacle in one column, the lower covers the
// other; a jump in flight covers the obstacle it passes.
TEST_F(BoardDrawOrder, PiecesDrawByRowAndAJumpOverAll) {
  open_board("SCENES/level_draw_rows", "..gggggggg", 2, 7,
             R"("HOLE": [9, 7], "Rabbit_1": "rabbit", "Rabbit_1_coords": [3, 3], "Rabbit_1_direction": "down",)"
             R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [6, 5], "Rabbit_2_direction": "up",)"
             R"( "Object_1_coords": [3, 4], "Object_2_coords": [6, 4])",
             2);
  const LevelController& game = *level();
  const engine::Node* rabbit_above = game.nodes().rabbits()[0]->get_node("Sprite");
  const engine::Node* rabbit_below = game.nodes().rabbits()[1]->get_node("Sprite");
  const engine::Node* object_below = game.get_node("Object_1");
  const engine::Node* object_above = game.get_node("Object_2");
  ASSERT_TRUE(rabbit_above && rabbit_below && object_below && object_above);
  EXPECT_LT(place(rabbit_above), place(object_below)) << "the obstacle's top covers the rabbit above it";
  EXPECT_LT(place(object_above), place(rabbit_below));

  click({3, 3});
  click({3, 5});
  const auto* jumper = dynamic_cast<const pieces::JumpingPiece*>(game.nodes().rabbits()[0]);
  ASSERT_TRUE(jumper);
  for (int i = 0; i < 60 && !jumper->move; ++i) frames(1);
  frames(5);
  ASSERT_LT(game.nodes().rabbits()[0]->position.y, centre({3, 4}).y) << "still above the obstacle";
  EXPECT_GT(place(rabbit_above), place(object_below)) << "the jump covers what it passes";
}

}  // namespace
}  // namespace burrow::testing

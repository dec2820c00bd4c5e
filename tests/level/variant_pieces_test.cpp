// The stored solutions of the levels with more pieces than rabbits, played with the pieces left to settle after
// every turn: each rabbit, squirrel, log, pad and ring then stands on the cell the rules record
// for it, so what the player sees never drifts from the board.
#include <filesystem>

#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

std::vector<std::string> variant_levels() {
  std::vector<std::string> out;
  const std::filesystem::path dir = engine::data_path("SCENES");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("level_", 0) != 0 || entry.path().extension() != ".json") continue;
    rules::LoadResult loaded = rules::load_level(entry.path().string());
    if (loaded && loaded.level->variant != rules::Variant::base) out.push_back("SCENES/" + stem);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void expect_pieces_on_their_cells(const LevelController& game, const std::string& where) {
  const rules::PieceLists& pieces = game.state().pieces;
  const LevelNodes& nodes = game.nodes();
  ASSERT_EQ(nodes.rabbits().size(), pieces.rabbit_list.size()) << where;
  for (std::size_t i = 0; i < pieces.rabbit_list.size(); ++i) {
    const Cell c = pieces.rabbit_list[i].cell;
    if (c == rules::SCORED_COORDS) {
      EXPECT_FALSE(nodes.rabbits()[i]->visible()) << where << ": scored Rabbit_" << i + 1;
      continue;
    }
    EXPECT_EQ(nodes.rabbits()[i]->position, game.cell_centre(c)) << where << ": Rabbit_" << i + 1;
  }
  ASSERT_EQ(nodes.squirrels().size(), pieces.squirell_list.size()) << where;
  for (std::size_t i = 0; i < pieces.squirell_list.size(); ++i) {
    EXPECT_EQ(nodes.squirrels()[i]->position, game.cell_centre(pieces.squirell_list[i].cell))
        << where << ": Squirell_" << i + 1;
  }
  ASSERT_EQ(nodes.woods().size(), pieces.wood_list.size()) << where;
  for (std::size_t i = 0; i < pieces.wood_list.size(); ++i) {
    // A log's node sits on its first cell's centre: the scene put it there and rolls keep it.
    EXPECT_EQ(nodes.woods()[i]->position, game.cell_centre(pieces.wood_list[i].cells.front()))
        << where << ": Wood_" << i + 1;
  }
  ASSERT_EQ(nodes.lilies().size(), pieces.lily_list.size()) << where;
  for (std::size_t i = 0; i < pieces.lily_list.size(); ++i) {
    EXPECT_EQ(nodes.lilies()[i]->position, game.cell_centre(pieces.lily_list[i].cell)) << where << ": Lily_" << i + 1;
  }
  ASSERT_EQ(nodes.swim_rings().size(), pieces.swim_ring_list.size()) << where;
  for (std::size_t i = 0; i < pieces.swim_ring_list.size(); ++i) {
    EXPECT_EQ(nodes.swim_rings()[i]->position, game.cell_centre(pieces.swim_ring_list[i].cell))
        << where << ": Swim_Ring_" << i + 1;
  }
  ASSERT_EQ(nodes.crabs().size(), pieces.crab_list.size()) << where;
  for (std::size_t i = 0; i < pieces.crab_list.size(); ++i) {
    const Cell c = pieces.crab_list[i].cell;
    EXPECT_EQ(nodes.crabs()[i]->position, game.cell_centre(c)) << where << ": Crab_" << i + 1;
    if (game.state().crab_trio) {
      EXPECT_EQ(nodes.crab_sides[0]->position, game.cell_centre({c.x - 1, c.y})) << where << ": Crab2";
      EXPECT_EQ(nodes.crab_sides[1]->position, game.cell_centre({c.x + 1, c.y})) << where << ": Crab3";
    }
  }
}

class VariantPieces : public LevelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(VariantPieces, EndEveryTurnOnTheirRecordedCells) {
  const std::string path = GetParam();
  const std::optional<rules::LevelData> loaded = open_stored(path);
  ASSERT_TRUE(loaded);
  const rules::LevelData& data = *loaded;
  if (data.solution.empty()) GTEST_SKIP() << path << " has no stored solution yet";
  LevelController* game = level();
  ASSERT_NE(game, nullptr);
  for (std::size_t i = 0; i < data.solution.size(); ++i) {
    move(data.solution[i].pick, data.solution[i].target);
    // Rides, rolls and drifts start 0.3 s after their call and take 0.32 s; the win's
    // scene change comes 2 s after the last score.
    seconds(0.8);
    ASSERT_EQ(level(), game) << path << ": the scene changed after move " << i + 1;
    expect_pieces_on_their_cells(*game, path + " move " + std::to_string(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, VariantPieces, ::testing::ValuesIn(variant_levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
}  // namespace burrow::testing

// A row of features that no shipped variant combines: pads and crabs, both after the move.
// It runs with no step code of its own: the rules run both steps in the one after-move
// phase in the row's order, the solver proves the board, and its shortest win plays
// through the game's one controller.
#include "CODE/rules/move.h"
#include "CODE/rules/variant.h"
#include "level_fixture.h"
#include "tools/solver/search.h"

namespace burrow::testing {
namespace {

using rules::Cell;
using rules::Direction;

constexpr rules::VariantRules PADS_AND_CRABS{.variant = rules::Variant::lily,
                                             .CELL_PARAMS = 12,
                                             .features = {rules::Feature::pads, rules::Feature::crabs}};

// Two banks (x 0..2 and 7..9, y 3..5) and a pond between, which a pad crosses and comes
// back over (rotators at both ends of row 4). A crab shuttles along row 4 on the far bank,
// between the pond and the hole at (9, 4). Two rabbits on the near bank, one to ride while
// the other spends the turns.
rules::LevelData pads_and_crabs() {
  std::vector<std::string> rows(13, "");
  for (int y = 3; y <= 5; ++y) rows[static_cast<std::size_t>(y)] = "ggg....ggg";
  const std::string json = level_json(
      rows,
      R"("HOLE": [9, 4], "Rabbit_1": "rabbit", "Rabbit_1_coords": [2, 4], "Rabbit_1_direction": "right",)"
      R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [0, 3], "Rabbit_2_direction": "down",)"
      R"( "Lily_1": "lily", "Lily_1_coords": [3, 4], "Lily_1_direction": "right",)"
      R"( "Rotator_1_coords": [3, 4], "Rotator_1_direction": "right",)"
      R"( "Rotator_2_coords": [6, 4], "Rotator_2_direction": "left")",
      30, 2, "lily");
  rules::LoadResult loaded = rules::parse_level_text(json, "mix.json");
  EXPECT_TRUE(loaded) << (loaded.error ? loaded.error->text() : "");
  rules::LevelData level = loaded ? *loaded.level : rules::LevelData{};
  level.rules = &PADS_AND_CRABS;
  level.crabs = {{{8, 4}, Direction::left}};
  return level;
}

class FeatureMix : public LevelTest {};

TEST_F(FeatureMix, PadsThenCrabsAfterTheMoveInTheRowsOrder) {
  rules::LevelState s = rules::new_level_state(pads_and_crabs());
  const auto turn = rules::play_click(s, {{2, 4}, {3, 4}});  // onto the pad
  ASSERT_TRUE(turn);
  ASSERT_EQ(turn->after.size(), 3u);
  EXPECT_EQ(turn->after[0].cause, rules::MotionCause::drift);
  EXPECT_EQ(turn->after[1].cause, rules::MotionCause::ride);
  EXPECT_EQ(turn->after[2].cause, rules::MotionCause::shuttle);
  EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{4, 4})) << "the rider drifted";
  EXPECT_EQ(s.pieces.crab_list[0].cell, (Cell{7, 4})) << "the crab walked to the pond's edge";
  EXPECT_EQ(s.pieces.crab_list[0].lane, Direction::right);
  EXPECT_TRUE(s.board.has({7, 4}, rules::CELL_CRAB));
}

TEST_F(FeatureMix, TheSolversShortestWinPlaysThroughTheGame) {
  rules::LevelData board = pads_and_crabs();
  solver::SearchLimits limits;
  limits.threads = 1;
  const solver::SearchResult solved = solver::solve(board, limits);
  ASSERT_TRUE(solved.won);
  ASSERT_EQ(static_cast<int>(solved.solution.size()), solved.shortest);
  board.solution = solved.solution;
  board.path = "SCENES/level_mix";
  own_levels[board.path] = board;
  open(board.path);
  seconds(0.1);
  LevelController* game = level();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->player_active);

  // After every move but the winning one, each node stands on its entry's cell once its
  // travel is over.
  ASSERT_TRUE(play_checked(board, [&](std::size_t i) {
    idle(3.0);
    EXPECT_EQ(game->nodes().crabs()[0]->position, centre(game->state().pieces.crab_list[0].cell)) << "move " << i + 1;
    EXPECT_EQ(game->nodes().lilies()[0]->position, centre(game->state().pieces.lily_list[0].cell)) << "move " << i + 1;
  }));
  EXPECT_TRUE(game->victory());
  EXPECT_GE(game->turns_left(), 0);
  EXPECT_GE(solved.shortest, 8) << "both rabbits ride the pad across";
}

}  // namespace
}  // namespace burrow::testing

// The two snow rows with logs in the controller: a move off a log rolls it with its riders
// while the jumper jumps, input comes back 0.3 s after the turn's record (clicks in between
// are lost), a click off the board counts as one on an empty cell, restart and undo in one
// frame cancel out, nothing flashes white; in the late row a squirrel still moves during the
// win sequence, and a win marks the records by difficulty.
#include "CODE/core/levels.h"
#include "CODE/level/level_hud.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

// Ground on x 2..12, y 2..8. Rabbit_1 on the vertical log over (4, 4) and (4, 5), with
// snowed-in Rabbit_2 riding its other cell; Rabbit_3 far off; the hole at (12, 8).
std::string snow_wood_board(const std::string& variant) {
  std::vector<std::string> rows(13, "");
  for (int y = 2; y <= 8; ++y) rows[static_cast<std::size_t>(y)] = "..ggggggggggg";
  const std::string layout =
      R"("HOLE": [12, 8],)"
      R"( "Rabbit_1": "rabbit_snow", "Rabbit_1_coords": [4, 5], "Rabbit_1_direction": "up", "Rabbit_1_snow": false,)"
      R"( "Rabbit_2": "rabbit_snow", "Rabbit_2_coords": [4, 4], "Rabbit_2_direction": "up", "Rabbit_2_snow": true,)"
      R"( "Rabbit_3": "rabbit_snow", "Rabbit_3_coords": [9, 7], "Rabbit_3_direction": "right", "Rabbit_3_snow": false,)"
      R"( "Wood_1": "wood_vertical", "Wood_1_coords": [[4, 4], [4, 5]], "Wood_1_direction": "vertical")";
  return level_json(rows, layout, 20, 3, variant, R"("timings": {"end_of_turn_pause": 0.3})");
}

// Ground on x 2..10, y 4..6, in the late row, with `layout`'s pieces.
std::string late_strip(const std::string& layout, int turns, int rabbits) {
  std::vector<std::string> rows(13, "");
  for (int y = 4; y <= 6; ++y) rows[static_cast<std::size_t>(y)] = "..ggggggggg";
  return level_json(rows, layout, turns, rabbits, "late_snow_wood", R"("timings": {"end_of_turn_pause": 0.3})");
}

class SnowWoodController : public LevelTest {};

// The same board in the snow-wood row (3-4 to 3-9) and the late one (3-10 to 3-12).
class SnowWoodRows : public SnowWoodController, public ::testing::WithParamInterface<const char*> {
 protected:
  LevelController* open_board() {
    open_ready("SCENES/level_snow_wood", snow_wood_board(GetParam()));
    return level();
  }
};

INSTANTIATE_TEST_SUITE_P(Rows, SnowWoodRows, ::testing::Values("snow_wood", "late_snow_wood"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(SnowWoodRows, AMoveOffALogRollsItWithItsRiderAndGivesInputBackAfterThePause) {
  LevelController* game = open_board();
  ASSERT_NE(game, nullptr);
  engine::Node2D* rider = game->nodes().rabbits()[1];
  const engine::Vec2 rider_start = rider->position;
  click({4, 5});
  frames(2);
  click({3, 5});  // left, across the log: it rolls right
  frames(1);
  EXPECT_EQ(game->state().pieces.rabbit_list[1].cell, (Cell{5, 4})) << "the rider's entry moves at once";
  EXPECT_TRUE(game->state().pieces.rabbit_list[1].snow);
  seconds(0.25);
  EXPECT_EQ(rider->position, rider_start) << "the ride waits 0.3 s";
  seconds(0.45);  // 0.7 s: the ride (0.3 + 0.32 s) and the jump (0.6 s) are over
  EXPECT_EQ(rider->position, game->cell_centre({5, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, game->cell_centre({3, 5}));
  EXPECT_EQ(game->current_turn(), 1) << "recorded";
  EXPECT_FALSE(game->player_active) << "the end-of-turn pause";
  click({9, 7});  // lost: input is closed
  frames(1);
  EXPECT_EQ(game->state().player_state, rules::PlayerState::choose_rabbit);
  seconds(0.25);
  EXPECT_TRUE(game->player_active);
}

TEST_P(SnowWoodRows, AClickOffTheBoardIsAClickOnAnEmptyCellAndGivesInputBack) {
  LevelController* game = open_board();
  ASSERT_NE(game, nullptr);
  click({9, 7});
  frames(2);
  ASSERT_EQ(game->state().player_state, rules::PlayerState::choose_move);
  for (const engine::Vec2 off : {engine::Vec2{-40, -40}, game->cell_centre({25, 15})}) {
    click_at(off);
    frames(2);
    EXPECT_EQ(game->state().player_state, rules::PlayerState::choose_rabbit);
    EXPECT_TRUE(game->player_active);
  }
}

TEST_P(SnowWoodRows, RestartAndUndoInOneFrameCancelOutAndNothingFlashes) {
  LevelController* game = open_board();
  ASSERT_NE(game, nullptr);
  click({9, 7});
  frames(2);
  click({10, 7});
  ASSERT_TRUE(idle());
  const rules::PieceLists moved = game->state().pieces;
  // Both keys go down in one frame (restart is looked at first, then undo), then up.
  using engine::InputEvent;
  using engine::KeyEvent;
  platform.inject_frame({InputEvent{KeyEvent{SDLK_r, true, false}}, InputEvent{KeyEvent{SDLK_z, true, false}}});
  platform.inject_frame({InputEvent{KeyEvent{SDLK_r, false, false}}, InputEvent{KeyEvent{SDLK_z, false, false}}});
  frames(2);
  EXPECT_EQ(game->state().pieces, moved) << "restart, then the undo of that restart";
  EXPECT_EQ(game->current_turn(), 1);
  EXPECT_FALSE(game->nodes().hud->Color_White->visible());
}

// After the last rabbit scores, the win leaves the level 2 s later; the move gives input back
// before that, and a squirrel left on the board can still be picked and moved meanwhile,
// while restart and undo are refused. (The late form of 3-10 to 3-12.)
TEST_F(SnowWoodController, ASquirrelStillMovesDuringTheWinSequence) {
  const std::string layout =
      R"("HOLE": [4, 5],)"
      R"( "Rabbit_1": "rabbit_snow", "Rabbit_1_coords": [3, 5], "Rabbit_1_direction": "right", "Rabbit_1_snow": false,)"
      R"( "Squirell_1": "squirell", "Squirell_1_coords": [8, 4], "Squirell_1_direction": "left")";
  open_ready("SCENES/level_late_snow_win",
             late_strip(layout, 9, 1));
  LevelController* game = level();
  ASSERT_NE(game, nullptr);
  click({3, 5});
  frames(2);
  click({4, 5});  // into the hole: the win starts
  frames(1);
  seconds(1.2);  // the hole jump (0.8 s) and the pause (0.3 s) are over, the scene change is not
  ASSERT_TRUE(game->state().victory);
  ASSERT_TRUE(game->player_active);
  click({8, 4});
  frames(2);
  click({7, 4});
  frames(1);
  EXPECT_EQ(game->state().pieces.squirell_list[0].cell, (Cell{7, 4}));
  key(SDLK_z);
  frames(2);
  EXPECT_EQ(game->state().pieces.squirell_list[0].cell, (Cell{7, 4})) << "no undo after the win";
  ASSERT_TRUE(idle());
  EXPECT_NE(scene_name(), "Level_late_snow_win") << "the win went on to the next scene";
}

// Rabbit_1 leaps the snowed-in Rabbit_2 into the hole and frees it; Rabbit_2 hops in after:
// a win in the whole budget of 2 on "hard". Only "hard" earns gold; "easy" gives 3 turns more
// and its win opens the next level all the same; the freeing is counted either way.
TEST_F(SnowWoodController, TheWinMarksTheRecordsByDifficultyAndCountsTheFreeing) {
  const std::string layout =
      R"("HOLE": [5, 5],)"
      R"( "Rabbit_1": "rabbit_snow", "Rabbit_1_coords": [3, 5], "Rabbit_1_direction": "right", "Rabbit_1_snow": false,)"
      R"( "Rabbit_2": "rabbit_snow", "Rabbit_2_coords": [4, 5], "Rabbit_2_direction": "right", "Rabbit_2_snow": true)";
  for (const auto& [difficulty, shown] : {std::pair{"easy", 5}, std::pair{"hard", 2}}) {
    SCOPED_TRACE(difficulty);
    services.global->difficulty = difficulty;
    const std::int64_t freed = read_counter(services.global->Levels, Counter::snowman_rabbit);
    open_ready(std::string("SCENES/level_late_snow_") + difficulty,
               late_strip(layout, 2, 2));
    LevelController* game = level();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->nodes().hud->Turn_counter->label()->text, std::to_string(shown));
    move({3, 5}, {5, 5});
    EXPECT_FALSE(game->state().pieces.rabbit_list[1].snow);
    EXPECT_EQ(read_counter(services.global->Levels, Counter::snowman_rabbit), freed + 1);
    move({4, 5}, {5, 5});
    ASSERT_TRUE(game->victory());
    const LevelRecord own = read_record(services.global->Levels, 3);
    EXPECT_TRUE(own.complete);
    EXPECT_EQ(own.gold_complete, std::string(difficulty) == "hard");
    EXPECT_TRUE(read_record(services.global->Levels, 4).access);
    seconds(2.1);
    EXPECT_EQ(tree.current_scene_path(), "SCENES/level_1_4");
  }
}

}  // namespace
}  // namespace burrow::testing

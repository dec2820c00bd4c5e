// The lily controller: the drift after every move, its riders, the end-of-turn pause and
// undo of a drift.
#include <SDL.h>

#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

// Two banks (x 2..3 and x 8..9, y 2..6) with water between; a pad shuttles on row 4
// between the rotators at (4, 4) and (7, 4). Rabbit_1 faces the pad, Rabbit_2 the hole.
std::string pad_level(int turns) {
  std::vector<std::string> rows(13, "");
  for (int y = 2; y <= 6; ++y) rows[static_cast<std::size_t>(y)] = "..gg....gg";
  return level_json(rows,
                    R"("HOLE": [9, 3], "Rabbit_1": "rabbit", "Rabbit_1_coords": [3, 4], "Rabbit_1_direction": "right",)"
                    R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [9, 4], "Rabbit_2_direction": "up",)"
                    R"( "Lily_1": "lily", "Lily_1_coords": [4, 4], "Lily_1_direction": "right",)"
                    R"( "Rotator_1_coords": [4, 4], "Rotator_1_direction": "right",)"
                    R"( "Rotator_2_coords": [7, 4], "Rotator_2_direction": "left")",
                    turns, 2, "lily", R"("timings": {"drift": 0.05, "end_of_turn_pause": 0.3})");
}

class LilyController : public LevelTest {};

struct LockCase {
  const char* name;
  Cell pick, target;
  int turns;
  double input_back;  // from the click: the move's waits, 0.05 s, the drift, 0.3 s
};

TEST_F(LilyController, InputReturnsAfterTheDriftAndThePause) {
  const LockCase cases[] = {
      {"plain jump", {3, 4}, {4, 4}, 5, 0.95},
      {"hole jump", {9, 4}, {9, 3}, 5, 1.15},
      {"plain jump with the lose step", {3, 4}, {4, 4}, 1, 1.15},
  };
  int n = 0;
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_ready("SCENES/level_lily_lock_" + std::to_string(n++), pad_level(c.turns));
    LevelController* game = level();
    click(c.pick);
    frames(2);
    click(c.target);
    frames(1);
    seconds(c.input_back - 3.0 / 60.0);
    EXPECT_FALSE(game->player_active);
    seconds(4.0 / 60.0);
    EXPECT_TRUE(game->player_active);
    EXPECT_EQ(game->current_turn(), 1) << "the drift records the turn";
    EXPECT_EQ(game->state().pieces.lily_list[0].cell, (Cell{5, 4}));
  }
}

// Keys pressed while the lock holds (the jump, the drift's wait, the end-of-turn pause)
// do nothing, then or later; the next press acts once.
TEST_F(LilyController, KeysDuringTheTurnActNeverLater) {
  const double pressed_at[] = {0.3, 0.62, 0.8};
  int n = 0;
  for (double at : pressed_at) {
    SCOPED_TRACE(at);
    open_ready("SCENES/level_lily_keys_" + std::to_string(n++), pad_level(5));
    LevelController* game = level();
    click({3, 4});
    click({4, 4});
    seconds(at);
    key(SDLK_r);
    key(SDLK_z);
    seconds(1.5);
    EXPECT_EQ(game->current_turn(), 1);
    EXPECT_EQ(game->state().pieces.lily_list[0].cell, (Cell{5, 4}));
    key(SDLK_r);
    frames(3);
    EXPECT_EQ(game->current_turn(), 2) << "one press, one restart";
  }
}

// A rabbit that jumps off its pad stays where it lands; the pad drifts on without it.
TEST_F(LilyController, JumpingOffAPadLeavesItBehind) {
  open_ready("SCENES/level_lily_off", pad_level(9));
  LevelController* game = level();
  move({3, 4}, {4, 4});  // onto the pad, which takes it to (5, 4)
  move({9, 4}, {8, 4});  // the pad to (6, 4)
  move({8, 4}, {8, 5});  // the pad to the rotator at (7, 4), which turns it back
  ASSERT_EQ(game->state().pieces.rabbit_list[0].cell, (Cell{7, 4}));
  ASSERT_EQ(game->state().pieces.lily_list[0].direction, rules::Direction::left);
  move({7, 4}, {8, 4});
  seconds(1.0);
  EXPECT_EQ(game->state().pieces.rabbit_list[0].cell, (Cell{8, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({8, 4}));
  EXPECT_EQ(game->state().pieces.lily_list[0].cell, (Cell{6, 4}));
  EXPECT_EQ(game->nodes().lilies()[0]->position, centre({6, 4}));
}

TEST_F(LilyController, RabbitOnAPadRidesItAndUndoPutsBothBack) {
  open_ready("SCENES/level_lily_ride", pad_level(9));
  LevelController* game = level();
  move({3, 4}, {4, 4});
  EXPECT_EQ(game->state().pieces.rabbit_list[0].cell, (Cell{5, 4})) << "found on the pad by its entry cell";
  seconds(1.0);
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({5, 4}));
  EXPECT_EQ(game->nodes().lilies()[0]->position, centre({5, 4}));

  move({9, 4}, {8, 4});  // a move elsewhere: the pad drifts on with its rider
  EXPECT_EQ(game->state().pieces.rabbit_list[0].cell, (Cell{6, 4}));
  key(SDLK_z);  // at once, while pad and rider still travel
  seconds(1.0);
  EXPECT_EQ(game->nodes().lilies()[0]->position, centre({5, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({5, 4}));
  EXPECT_EQ(game->state().pieces.lily_list[0].cell, (Cell{5, 4}));
  key(SDLK_r);
  seconds(1.0);
  EXPECT_EQ(game->nodes().lilies()[0]->position, centre({4, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({3, 4}));
  EXPECT_EQ(game->state().pieces.lily_list[0].direction, rules::Direction::right);
}

}  // namespace
}  // namespace burrow::testing

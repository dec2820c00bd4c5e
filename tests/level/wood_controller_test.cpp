// The wood controller: a roll with its rider, undo and restart of logs and squirrels,
// a squirrel spending the last turn, and a squirrel move cut short by the win's scene
// change.
#include <SDL.h>

#include "CODE/pieces/rabbit.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

// Ground on x 2..10, y 2..7. A vertical log on (6, 3)-(6, 4) with a squirrel on its top
// cell and a rabbit on its lower cell facing right; a second rabbit next to the hole.
constexpr const char* TWO_RABBITS =
    R"("Rabbit_1": "rabbit", "Rabbit_1_coords": [6, 4], "Rabbit_1_direction": "right",)"
    R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [8, 6], "Rabbit_2_direction": "right",)";
// Only the rabbit next to the hole: its score wins.
constexpr const char* ONE_RABBIT = R"("Rabbit_1": "rabbit", "Rabbit_1_coords": [8, 6], "Rabbit_1_direction": "right",)";

std::string log_level(int turns, const char* rabbits = TWO_RABBITS, const std::string& next = "SCENES/level_1_4") {
  std::vector<std::string> rows(13, "");
  for (int y = 2; y <= 7; ++y) rows[static_cast<std::size_t>(y)] = "..ggggggggg";
  std::string json = level_json(
      rows,
      std::string(R"("HOLE": [9, 6], )") + rabbits +
          R"( "Wood_1": "wood_vertical", "Wood_1_coords": [[6, 3], [6, 4]], "Wood_1_direction": "vertical",)"
          R"( "Squirell_1": "squirell", "Squirell_1_coords": [6, 3], "Squirell_1_direction": "up")",
      turns, rabbits == ONE_RABBIT ? 1 : 2, "wood");
  json.replace(json.find("SCENES/level_1_4"), 16, next);
  return json;
}

class WoodController : public LevelTest {
 protected:
  float log_x() const { return level()->nodes().woods()[0]->position.x; }
  engine::Vec2 squirrel_at() const { return level()->nodes().squirrels()[0]->position; }
};

TEST_F(WoodController, RollCarriesTheRiderAndUndoPutsEverythingBack) {
  open_ready("SCENES/level_wood_roll", log_level(5));
  LevelController* game = level();
  move({6, 4}, {7, 4});  // off the log across its length: it rolls left
  const auto& logs = game->state().pieces.wood_list;
  EXPECT_EQ(logs[0].cells, (std::vector<Cell>{{5, 3}, {5, 4}}));
  const std::vector<Cell> start_cells{{6, 3}, {6, 4}};
  EXPECT_EQ(game->state().start.pieces.wood_list[0].cells, start_cells) << "the start copy keeps its own cells";
  EXPECT_EQ(game->state().undo_list[0].pieces.wood_list[0].cells, start_cells) << "and so does turn 0";
  EXPECT_EQ(game->state().undo_list[1].pieces.wood_list[0].cells, logs[0].cells) << "turn 1 holds the roll";
  EXPECT_EQ(game->state().pieces.squirell_list[0].cell, (Cell{5, 3}));
  EXPECT_TRUE(game->state().board.has({5, 3}, rules::CELL_SQUIRREL));

  // The log and its rider are still under way when input returns: undo stops them.
  key(SDLK_z);
  seconds(1.0);
  EXPECT_EQ(log_x(), centre({6, 3}).x);
  EXPECT_EQ(squirrel_at(), centre({6, 3}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({6, 4}));
  EXPECT_EQ(logs[0].cells, (std::vector<Cell>{{6, 3}, {6, 4}}));
  EXPECT_TRUE(game->state().board.has({6, 3}, rules::CELL_WOOD));
  EXPECT_FALSE(game->state().board.has({5, 3}, rules::CELL_WOOD));

  move({6, 4}, {7, 4});
  seconds(1.0);
  EXPECT_EQ(log_x(), centre({5, 3}).x) << "the log ends on its new column";
  EXPECT_EQ(squirrel_at(), centre({5, 3}));
  key(SDLK_r);
  frames(3);
  EXPECT_EQ(log_x(), centre({6, 3}).x);
  EXPECT_EQ(squirrel_at(), centre({6, 3}));
  EXPECT_EQ(game->current_turn(), 2) << "move, undo, move, restart";
}

TEST_F(WoodController, SquirrelSpendingTheLastTurnLoses) {
  open_ready("SCENES/level_wood_lose", log_level(1));
  LevelController* game = level();
  move({6, 3}, {6, 2});  // the squirrel hops off the log along its length: no roll
  EXPECT_EQ(game->state().pieces.wood_list[0].cells, (std::vector<Cell>{{6, 3}, {6, 4}}));
  EXPECT_EQ(game->turns_left(), 0);
  EXPECT_TRUE(game->state().lost());
  EXPECT_EQ(game->nodes().hole->animation(), "closed");
  EXPECT_TRUE(dynamic_cast<pieces::rabbit*>(game->nodes().rabbits()[0])->crying);
}

// In "choose_move" a click on the other kind of piece picks it instead: its targets show
// and the next target click moves it.
TEST_F(WoodController, APickOfTheOtherKindReplacesThePick) {
  open_ready("SCENES/level_wood_repick", log_level(5));
  LevelController* game = level();
  const LevelHud& hud = *game->nodes().hud;
  click({6, 4});
  frames(2);
  click({6, 3});
  frames(2);
  EXPECT_EQ(game->chosen_squirell(), "Squirell_1");
  EXPECT_TRUE(game->squirell_is_picked());
  EXPECT_EQ(hud.Cell_selector->position, centre({6, 3}));
  EXPECT_EQ(hud.move_circles[2]->position, centre({6, 2})) << "the squirrel's own ahead target";
  EXPECT_TRUE(hud.move_circles[2]->visible());
  click({6, 4});
  frames(2);
  EXPECT_EQ(game->chosen_rabbit(), "Rabbit_1");
  EXPECT_FALSE(game->squirell_is_picked());
  EXPECT_EQ(hud.move_circles[2]->position, centre({7, 4})) << "the rabbit's ahead target now";
  move({6, 3}, {6, 2});
  EXPECT_EQ(game->state().pieces.squirell_list[0].cell, (Cell{6, 2}));
  EXPECT_EQ(squirrel_at(), centre({6, 2}));
  EXPECT_EQ(game->state().pieces.rabbit_list[0].cell, (Cell{6, 4}));
  EXPECT_FALSE(game->squirell_is_picked()) << "the squirrel's move ends its pick";
}

// The win changes the scene 2 s after the score whatever runs: a squirrel move still
// waiting then ends with the level and never resumes into it.
TEST_F(WoodController, SquirrelMoveAfterTheWinEndsWithTheScene) {
  open_ready("SCENES/level_wood_win", log_level(9, ONE_RABBIT, WORLD_MAP_SCENE));
  LevelController* game = level();
  move({8, 6}, {9, 6});
  ASSERT_TRUE(game->victory());
  seconds(0.9);
  click({6, 3});
  click({6, 2});
  seconds(0.4);
  ASSERT_FALSE(game->player_active) << "the squirrel's move is under way";
  seconds(1.0);
  EXPECT_EQ(scene_name(), MAP_STAND_IN);
}

}  // namespace
}  // namespace burrow::testing

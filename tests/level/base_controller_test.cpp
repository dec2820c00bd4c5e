// The base controller on small boards of our own: the waits and order of a move, the
// lost state, undo and restart, leaving, and the missing next scene.
#include <SDL.h>

#include "CODE/core/levels.h"
#include "CODE/pieces/rabbit.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

// Ground on x 2..12, y 2..8; two rabbits facing right on row 4, the hole at (8, 4).
std::string two_rabbits(int turns, const std::string& extra = "") {
  std::vector<std::string> rows(13, "");
  for (int y = 2; y <= 8; ++y) rows[static_cast<std::size_t>(y)] = "..ggggggggggg";
  return level_json(rows,
                    R"("HOLE": [8, 4], "Rabbit_1": "rabbit", "Rabbit_1_coords": [3, 4], "Rabbit_1_direction": "right",)"
                    R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [7, 4], "Rabbit_2_direction": "right")",
                    turns, 2, "base", extra);
}

pieces::rabbit* rabbit_node(LevelController& level, int i) {
  return dynamic_cast<pieces::rabbit*>(level.nodes().rabbits()[static_cast<std::size_t>(i)]);
}

class BaseController : public LevelTest {};

struct WaitCase {
  const char* name;
  Cell pick, target;
  int turns;
  double jump_wait;  // from the click to the snap and the turn count
  bool scores, loses;
  double lose_wait = 0.2;  // from the count to the hole's closing
  const char* timings = "";  // the level's own waits, where they differ
};

// The waits of levels 1-1 and 1-2.
constexpr const char* FIRST_LEVELS = R"("timings": {"jump": 0.6, "hole_jump": 1.0, "lose": 0.5})";

// The turn count comes after the jump's wait, the hole closes after the lose step's,
// and input returns only after both.
TEST_F(BaseController, MoveCountsAfterItsWaitsAndReturnsInputLast) {
  const WaitCase cases[] = {
      {"plain jump", {3, 4}, {4, 4}, 5, 0.6, false, false},
      {"hole jump", {7, 4}, {8, 4}, 5, 0.8, true, false},
      {"last turn, lose step", {3, 4}, {4, 4}, 1, 0.6, false, true},
      {"hole jump, first levels", {7, 4}, {8, 4}, 5, 1.0, true, false, 0.5, FIRST_LEVELS},
      {"lose step, first levels", {3, 4}, {4, 4}, 1, 0.6, false, true, 0.5, FIRST_LEVELS},
  };
  constexpr double FRAME = 1.0 / 60.0;
  int n = 0;
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_ready("SCENES/level_wait_" + std::to_string(n++), two_rabbits(c.turns, c.timings));
    LevelController* game = level();
    click(c.pick);
    frames(2);
    ASSERT_EQ(game->player_state(), "choose_move");
    EXPECT_EQ(game->chosen_rabbit(), c.scores ? "Rabbit_2" : "Rabbit_1");
    click(c.target);
    frames(1);  // the frame of the click: the move starts
    EXPECT_FALSE(game->player_active);
    seconds(c.jump_wait - 3 * FRAME);
    EXPECT_EQ(game->turns_left(), c.turns) << "counted only after the jump's wait";
    EXPECT_EQ(game->rabbits_left(), 2);
    seconds(4 * FRAME);
    EXPECT_EQ(game->turns_left(), c.turns - 1);
    EXPECT_EQ(game->rabbits_left(), c.scores ? 1 : 2);
    EXPECT_EQ(game->nodes().rabbits()[c.scores ? 1 : 0]->position, centre(c.target)) << "snapped onto the target";
    EXPECT_EQ(game->player_active, !c.loses);
    if (c.loses) {
      EXPECT_EQ(game->nodes().hud->Turn_counter->label()->text, "0");
      EXPECT_EQ(game->nodes().hole->animation(), "open") << "the hole closes after the lose step's wait";
      seconds(c.lose_wait - 4 * FRAME);  // the count came 1 to 3 frames ago
      EXPECT_EQ(game->nodes().hole->animation(), "open");
      seconds(4 * FRAME);
      EXPECT_TRUE(game->player_active);
      EXPECT_EQ(game->nodes().hole->animation(), "closed");
      EXPECT_FALSE(game->state().hole_open());
      frames(1);
      EXPECT_EQ(game->nodes().hud->Turn_counter->animation(), "lose");
      EXPECT_TRUE(rabbit_node(*game, 0)->crying);
    }
    EXPECT_EQ(game->current_turn(), 1);
    EXPECT_EQ(game->player_state(), "choose_rabbit");
  }
}

// The pick shows its targets; another pick replaces them; a cancel or a restart hides
// them, and the selector follows the pointer again (a restart leaves its tint alone).
TEST_F(BaseController, PickShowsTheTargetsAndCancelOrRestartHidesThem) {
  open_ready("SCENES/level_pick", two_rabbits(5));
  LevelController* game = level();
  const LevelHud& hud = *game->nodes().hud;
  auto expect_circles = [&](const std::vector<Cell>& targets) {
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const bool shown = i < targets.size();
      EXPECT_EQ(hud.move_circles[i]->visible(), shown);
      if (shown) {
        EXPECT_EQ(hud.move_circles[i]->position, centre(targets[i]));
        EXPECT_TRUE(game->state().board.has(targets[i], rules::CELL_MOVE_TARGET));
      }
    }
  };
  click({3, 4});  // facing right: left hand up, right hand down, ahead right
  frames(2);
  EXPECT_EQ(hud.Cell_selector->modulate, SELECTOR_PICKED_COLOR);
  EXPECT_EQ(hud.Cell_selector->position, centre({3, 4}));
  expect_circles({{3, 3}, {3, 5}, {4, 4}});

  click({7, 4});  // the other rabbit: its targets replace the first one's
  frames(2);
  EXPECT_EQ(game->chosen_rabbit(), "Rabbit_2");
  EXPECT_EQ(hud.Cell_selector->position, centre({7, 4}));
  expect_circles({{7, 3}, {7, 5}, {8, 4}});
  EXPECT_FALSE(game->state().board.has({4, 4}, rules::CELL_MOVE_TARGET));

  click({10, 7});  // no rabbit, no target: the pick is dropped
  frames(2);
  EXPECT_EQ(game->player_state(), "choose_rabbit");
  EXPECT_EQ(hud.Cell_selector->modulate, SELECTOR_IDLE_COLOR);
  expect_circles({});
  platform.inject_mouse_move(centre({5, 6}));
  frames(2);
  EXPECT_EQ(hud.Cell_selector->position, centre({5, 6})) << "the selector follows the pointer again";

  click({3, 4});
  frames(2);
  key(SDLK_r);
  frames(2);
  EXPECT_EQ(game->player_state(), "choose_rabbit");
  expect_circles({});
  EXPECT_EQ(hud.Cell_selector->modulate, SELECTOR_PICKED_COLOR) << "until the next click sets it";
  platform.inject_mouse_move(centre({6, 6}));
  frames(2);
  EXPECT_EQ(hud.Cell_selector->position, centre({6, 6}));
  EXPECT_TRUE(game->player_active);
}

// In the lost state moves go on, nothing scores, and the counter keeps "lose".
TEST_F(BaseController, LostStateTakesMovesButNoScore) {
  open_ready("SCENES/level_lost", two_rabbits(1));
  move({3, 4}, {4, 4});
  LevelController* game = level();
  ASSERT_TRUE(game->state().lost());
  move({7, 4}, {8, 4});  // onto the closed hole
  EXPECT_EQ(game->rabbits_left(), 2);
  EXPECT_EQ(game->turns_left(), -1);
  EXPECT_TRUE(game->nodes().rabbits()[1]->visible());
  frames(1);
  EXPECT_EQ(game->nodes().hud->Turn_counter->animation(), "lose");
}

TEST_F(BaseController, UndoAtTheStartIsRefusedAndRestartIsATurn) {
  open_ready("SCENES/level_history", two_rabbits(5));
  LevelController* game = level();
  key(SDLK_z);
  frames(3);
  EXPECT_EQ(game->current_turn(), 0);
  for (auto* sound : game->nodes().undo_sfx) EXPECT_FALSE(sound->playing()) << "no undo sound at turn 0";

  move({3, 4}, {4, 4});
  ASSERT_EQ(game->current_turn(), 1);
  key(SDLK_r);
  frames(3);
  EXPECT_EQ(game->current_turn(), 2) << "a restart is recorded as a turn";
  EXPECT_EQ(game->turns_left(), 5);
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({3, 4}));
  key(SDLK_z);
  frames(3);
  EXPECT_EQ(game->current_turn(), 1) << "undo takes the restart back";
  EXPECT_EQ(game->state().pieces.rabbit_list[0].cell, (Cell{4, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({4, 4}));
  EXPECT_EQ(game->turns_left(), 4);
}

// A key pressed while a move holds the lock does nothing, then or later.
TEST_F(BaseController, KeysDuringAMoveActNeverLater) {
  open_ready("SCENES/level_lock", two_rabbits(5));
  LevelController* game = level();
  click({3, 4});
  click({4, 4});
  key(SDLK_r);
  key(SDLK_z);
  seconds(1.5);
  EXPECT_EQ(game->current_turn(), 1);
  EXPECT_EQ(game->turns_left(), 4);
  key(SDLK_r);
  frames(3);
  EXPECT_EQ(game->current_turn(), 2) << "one press, one restart";
}

// Undo into a lost turn shows the lost state again; only later levels make the rabbits cry.
TEST_F(BaseController, UndoIntoTheLostState) {
  for (bool cries_again : {true, false}) {
    SCOPED_TRACE(cries_again ? "later levels" : "first levels");
    const std::string extra = std::string(R"("undo_lost_cries": )") + (cries_again ? "true" : "false");
    open_ready(std::string("SCENES/level_undo_lost_") + (cries_again ? "1" : "0"), two_rabbits(1, extra));
    LevelController* game = level();
    move({3, 4}, {4, 4});
    move({4, 4}, {5, 4});
    key(SDLK_z);
    frames(3);
    EXPECT_EQ(game->turns_left(), 0);
    EXPECT_EQ(game->nodes().hole->animation(), "closed");
    EXPECT_EQ(game->nodes().hud->Turn_counter->animation(), "lose");
    EXPECT_EQ(rabbit_node(*game, 0)->crying, cries_again);
    key(SDLK_z);
    frames(3);
    EXPECT_EQ(game->nodes().hole->animation(), "open");
    EXPECT_TRUE(game->state().hole_open());
    EXPECT_FALSE(rabbit_node(*game, 0)->crying);
    EXPECT_EQ(game->nodes().hud->Turn_counter->animation(), "default");
  }
}

// A scored rabbit comes back visible on its cell; the achievement point stays.
TEST_F(BaseController, UndoBringsAScoredRabbitBack) {
  open_ready("SCENES/level_undo_score", two_rabbits(5));
  LevelController* game = level();
  move({7, 4}, {8, 4});
  const auto commander = read_counter(services.global->Levels, Counter::rabbit_commander);
  ASSERT_EQ(game->rabbits_left(), 1);
  key(SDLK_z);
  frames(3);
  EXPECT_EQ(game->rabbits_left(), 2);
  EXPECT_TRUE(game->nodes().rabbits()[1]->visible());
  EXPECT_EQ(game->nodes().rabbits()[1]->position, centre({7, 4}));
  EXPECT_TRUE(game->state().board.has({7, 4}, rules::CELL_RABBIT));
  EXPECT_EQ(read_counter(services.global->Levels, Counter::rabbit_commander), commander);
}

TEST_F(BaseController, BackAndHomeLeaveForTheMapButNotDuringTheWipe) {
  add_level("SCENES/level_wipe", two_rabbits(5, R"("opening_wipe": true)"));
  open("SCENES/level_wipe");
  key(SDLK_ESCAPE);
  frames(3);
  EXPECT_NE(scene_name(), MAP_STAND_IN) << "refused during the opening wipe";
  seconds(1.6);
  key(SDLK_ESCAPE);
  frames(3);
  EXPECT_EQ(scene_name(), MAP_STAND_IN);

  open("SCENES/level_wipe");
  seconds(1.6);
  const LevelHud& hud = *level()->nodes().hud;
  click_at(hud.Button_Home->position + engine::Vec2{19, 19});
  frames(4);
  EXPECT_EQ(scene_name(), MAP_STAND_IN);
}

TEST_F(BaseController, WinIntoAMissingSceneGoesToTheMap) {
  std::string json = two_rabbits(9);
  json.replace(json.find("SCENES/level_1_4"), 16, "SCENES/level_9_9");
  open_ready("SCENES/level_last", json);
  move({7, 4}, {8, 4});
  for (int x = 3; x < 8; ++x) move({x, 4}, {x + 1, 4});
  ASSERT_TRUE(level()->victory());
  seconds(2.1);
  EXPECT_EQ(tree.current_scene_path(), WORLD_MAP_SCENE);
  bool told = false;
  for (const std::string& line : console.lines()) told = told || line.find("SCENES/level_9_9") != std::string::npos;
  EXPECT_TRUE(told) << "the missing scene is named on the console";
}

// Only a win on "hard" earns gold; either opens the next level and is saved at once.
TEST_F(BaseController, WinMarksTheRecordsAndSaves) {
  for (const char* difficulty : {"medium", "hard"}) {
    SCOPED_TRACE(difficulty);
    services.global->difficulty = difficulty;
    open_ready(std::string("SCENES/level_win_") + difficulty, two_rabbits(9));
    move({7, 4}, {8, 4});
    for (int x = 3; x < 8; ++x) move({x, 4}, {x + 1, 4});
    ASSERT_TRUE(level()->victory());
    EXPECT_FALSE(level()->nodes().hud->Turn_counter->visible());
    const LevelRecord own = read_record(services.global->Levels, 3);
    EXPECT_TRUE(own.complete);
    EXPECT_EQ(own.gold_complete, std::string(difficulty) == "hard");
    EXPECT_TRUE(read_record(services.global->Levels, 4).access);
    EXPECT_TRUE(std::filesystem::exists(data_dir / "savegame.json"));
    key(SDLK_r);
    frames(3);
    EXPECT_TRUE(level()->victory()) << "restart is refused after the win";
    seconds(2.1);
    EXPECT_EQ(tree.current_scene_path(), "SCENES/level_1_4");
  }
}

// A table that lacks the level's own record, the next one and the counter (an old or
// damaged save) still takes the win whole: the records are made and marked, the count is 1.
TEST_F(BaseController, AWinMakesTheRecordsAndTheCounterItFindsMissing) {
  for (const char* key : {"3", "4", "rabbit_commander"}) services.global->Levels.erase(key);
  open_ready("SCENES/level_win_missing", two_rabbits(9));
  move({7, 4}, {8, 4});
  for (int x = 3; x < 8; ++x) move({x, 4}, {x + 1, 4});
  ASSERT_TRUE(level()->victory());
  EXPECT_TRUE(read_record(services.global->Levels, 3).complete);
  EXPECT_TRUE(read_record(services.global->Levels, 4).access);
  EXPECT_TRUE(services.global->Levels.contains("3") && services.global->Levels.contains("4"));
  EXPECT_EQ(read_counter(services.global->Levels, Counter::rabbit_commander), 2);
  seconds(2.1);
  EXPECT_EQ(tree.current_scene_path(), "SCENES/level_1_4") << "the win goes on to the next scene";
}

TEST_F(BaseController, DifficultyAddsTurnsFromTheFirstFrame) {
  const std::pair<const char*, int> cases[] = {{"hard", 0}, {"medium", 1}, {"easy", 3}, {"nonsense", 0}};
  for (const auto& [difficulty, bonus] : cases) {
    SCOPED_TRACE(difficulty);
    services.global->difficulty = difficulty;
    add_level(std::string("SCENES/level_bonus_") + difficulty, two_rabbits(5));
    open(std::string("SCENES/level_bonus_") + difficulty);
    LevelController* game = level();
    EXPECT_EQ(game->turns_left(), 5 + bonus);
    EXPECT_EQ(game->nodes().hud->Turn_counter->label()->text, std::to_string(5 + bonus));
    EXPECT_EQ(game->state().start.reserve_turns_left, 5 + bonus);
    EXPECT_EQ(game->state().undo_list.at(0).turns_left, 5 + bonus);
  }
}

TEST_F(BaseController, MissingLevelDoesNotStart) {
  EXPECT_EQ(build_level_scene("SCENES/level_7_77"), nullptr);
  EXPECT_FALSE(level_scene_exists("SCENES/level_7_77"));
  ASSERT_FALSE(console.lines().empty());
  EXPECT_NE(console.lines().back().find("level_7_77"), std::string::npos) << "the message names the level";
}

}  // namespace
}  // namespace burrow::testing

// The snow row in the controller: a leap frees the snowed-in rabbits it passes (the rules'
// record decides, the pieces show it), undo and restart put the snow back on screen, a
// snowed-in rabbit offers no move, ice carries a landing piece on at the speed its
// counter gives, and the snow steps sound at the jump's start and on powder.
#include <SDL.h>

#include <span>

#include "CODE/core/levels.h"
#include "CODE/pieces/rabbit_snow.h"
#include "CODE/rules/ice_slide.h"
#include "level_fixture.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

// Ground on x 2..14, y 2..10, the hole at (14, 10). Each row a case, every mover facing right:
//   y 2: Squirell_1 (2, 2) onto ice (3, 2) (4, 2), Object_2 at (5, 2): it slides one cell, onto ice
//   y 3: Rabbit_1 (2, 3) over snowed-in Rabbit_2 (3, 3) and Rabbit_3 (4, 3) to (5, 3)
//   y 4: Squirell_2 (2, 4) into powder at (3, 4)
//   y 5: Rabbit_4 (2, 5) over snowed-in Rabbit_5 (3, 5) to (4, 5)
//   y 7: Rabbit_6 (2, 7) onto ice (3, 7) (4, 7): it slides two cells to (5, 7)
//   y 9: Rabbit_7 (2, 9) onto ice (3, 9), Object_1 at (4, 9): no slide
//   y 10: Rabbit_8 (2, 10) into powder at (3, 10); Rabbit_9 (13, 10) into the hole
rules::LevelData snow_board() {
  std::vector<std::string> rows(13, "");
  for (int y = 2; y <= 10; ++y) rows[static_cast<std::size_t>(y)] = "..ggggggggggggg";
  std::string layout = R"("HOLE": [14, 10], "Object_1_coords": [4, 9], "Object_2_coords": [5, 2],)"
                       R"( "Squirell_1": "squirell", "Squirell_1_coords": [2, 2], "Squirell_1_direction": "right",)"
                       R"( "Squirell_2": "squirell", "Squirell_2_coords": [2, 4], "Squirell_2_direction": "right")";
  const struct {
    int x, y;
    bool snow;
  } rabbits[] = {{2, 3, false}, {3, 3, true}, {4, 3, true}, {2, 5, false}, {3, 5, true},
                 {2, 7, false}, {2, 9, false}, {2, 10, false}, {13, 10, false}};
  int n = 0;
  for (const auto& r : rabbits) {
    const std::string g = "Rabbit_" + std::to_string(++n);
    layout += ", \"" + g + "\": \"rabbit_snow\", \"" + g + "_coords\": [" + std::to_string(r.x) + ", " +
              std::to_string(r.y) + "], \"" + g + "_direction\": \"" + (r.snow ? "left" : "right") + "\", \"" + g +
              "_snow\": " + (r.snow ? "true" : "false");
  }
  rules::LoadResult loaded =
      rules::parse_level_text(level_json(rows, layout, 20, n, "snow", R"("timings": {"end_of_turn_pause": 0.3})"), "snow.json");
  EXPECT_TRUE(loaded) << (loaded.error ? loaded.error->text() : "");
  rules::LevelData level = loaded ? *loaded.level : rules::LevelData{};
  for (Cell c : {Cell{3, 2}, Cell{4, 2}, Cell{3, 7}, Cell{4, 7}, Cell{3, 9}}) rules::testing::add_ice(level, c);
  rules::testing::add_ice(level, {3, 10}, true);
  rules::testing::add_ice(level, {3, 4}, true);
  return level;
}

const pieces::rabbit_snow* rabbit_node(const LevelController& game, std::size_t i) {
  return dynamic_cast<const pieces::rabbit_snow*>(game.nodes().rabbits()[i]);
}

bool any_playing(std::span<engine::AudioStreamPlayer* const> sounds) {
  for (const engine::AudioStreamPlayer* s : sounds) {
    if (s && s->playing()) return true;
  }
  return false;
}

class SnowController : public LevelTest {
 protected:
  void open_board(const std::string& name, rules::LevelData level = snow_board()) {
    level.path = "SCENES/level_snow_" + name;
    own_levels[level.path] = level;
    open(level.path);
    frames(2);
  }
  std::int64_t freed_counter() const { return read_counter(services.global->Levels, Counter::snowman_rabbit); }
  // Clicks the pick, then the target; the move begins with the target click's frame.
  void start_move(Cell pick, Cell target) {
    click(pick);
    frames(2);
    click(target);
    frames(1);
  }
  // Silences `sounds` now, then steps `s` seconds: whether one of them started meanwhile.
  template <std::size_t N>
  bool heard_within(const std::array<engine::AudioStreamPlayer*, N>& sounds, double s) {
    for (engine::AudioStreamPlayer* sound : sounds) sound->stop();
    bool heard = false;
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
      frames(1);
      heard = heard || any_playing(sounds);
    }
    return heard;
  }
};

TEST_F(SnowController, TheSceneHasSnowRabbitsNamedFromTheFilesFirstNumberAndTheSnowSounds) {
  std::vector<std::string> rows(13, "");
  rows[4] = "..gggggg";
  open_ready("SCENES/level_snow_names",
             level_json(rows,
                        R"("HOLE": [7, 4], "Rabbit_2": "rabbit_snow", "Rabbit_2_coords": [2, 4], "Rabbit_2_direction": "right",)"
                        R"( "Rabbit_3": "rabbit_snow", "Rabbit_3_coords": [4, 4], "Rabbit_3_direction": "down", "Rabbit_3_snow": true)",
                        9, 2, "snow"));
  const LevelController* game = level();
  ASSERT_EQ(game->nodes().rabbits().size(), 2u);
  const struct {
    const char* name;
    bool snow;
    const char* look;
  } expected[] = {{"Rabbit_2", false, "idle_right"}, {"Rabbit_3", true, "snow_idle_down"}};
  for (std::size_t i = 0; i < 2; ++i) {
    const pieces::rabbit_snow* rabbit = rabbit_node(*game, i);
    ASSERT_NE(rabbit, nullptr) << i;
    EXPECT_EQ(rabbit->name(), expected[i].name);
    EXPECT_EQ(rabbit->snow, expected[i].snow);
    EXPECT_EQ(rabbit->sprite()->animation(), expected[i].look);
    EXPECT_TRUE(rabbit->is_in_group("rabbit"));
  }
  for (const auto* sounds : {&game->nodes().snow_step[0], &game->nodes().ice_slide[0]}) {
    ASSERT_NE(*sounds, nullptr);
    EXPECT_EQ((*sounds)->parent(), game);
    EXPECT_NE((*sounds)->stream, nullptr) << (*sounds)->name();
  }
  EXPECT_NE(game->get<engine::AudioStreamPlayer>("Audio_snow_step_4"), nullptr);
  EXPECT_NE(game->get<engine::AudioStreamPlayer>("Audio_ice_slide_3"), nullptr);
}

// A leap frees the snowed-in rabbits it passes: free in the rules and on the nodes at once,
// one count each; undo brings the snow back on screen, during the freeing or after it,
// and keeps the count.
TEST_F(SnowController, ALeapFreesTheRabbitsItPassesAndUndoSnowsThemInAgain) {
  const struct {
    const char* name;
    Cell pick, target;
    std::vector<std::size_t> freed;
    bool undo_mid_freeing;
  } cases[] = {
      {"over two", {2, 3}, {5, 3}, {1, 2}, true},
      {"over one", {2, 5}, {4, 5}, {4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_board(c.name);
    LevelController* game = level();
    const std::int64_t before = freed_counter();
    move(c.pick, c.target);
    EXPECT_EQ(freed_counter(), before + static_cast<std::int64_t>(c.freed.size()));
    for (std::size_t r : c.freed) {
      EXPECT_FALSE(game->state().pieces.rabbit_list[r].snow) << r;
      EXPECT_FALSE(rabbit_node(*game, r)->snow) << r;
      EXPECT_EQ(rabbit_node(*game, r)->sprite()->animation(), "snow_free_left") << "still breaking free";
    }
    if (!c.undo_mid_freeing) {
      ASSERT_TRUE(idle());
      for (std::size_t r : c.freed) EXPECT_EQ(rabbit_node(*game, r)->sprite()->animation(), "idle_left") << r;
    }
    key(SDLK_z);
    frames(2);
    ASSERT_TRUE(idle());
    for (std::size_t r : c.freed) {
      EXPECT_TRUE(game->state().pieces.rabbit_list[r].snow) << r;
      EXPECT_TRUE(rabbit_node(*game, r)->snow) << r;
      EXPECT_EQ(rabbit_node(*game, r)->sprite()->animation(), "snow_idle_left") << r;
    }
    EXPECT_EQ(freed_counter(), before + static_cast<std::int64_t>(c.freed.size())) << "never lowered";
  }
}

TEST_F(SnowController, ASnowedInRabbitsPickShowsNoMoveCircle) {
  open_board("pick");
  LevelController* game = level();
  click({3, 3});
  frames(2);
  EXPECT_EQ(game->player_state(), "choose_move");
  for (const engine::Node2D* circle : game->nodes().hud->move_circles) EXPECT_FALSE(circle->visible());
  click({3, 4});  // the cell below, free: no target of a snowed-in rabbit
  frames(2);
  EXPECT_EQ(game->current_turn(), 0);
}

// A landing on ice slides on at once, at the speed the slide's counter gives, with the
// ice's sound; the piece ends on the cell the rules record. A blocked slide is none.
TEST_F(SnowController, ALandingOnIceSlidesOnAtItsCountersSpeedWithTheIcesSound) {
  const struct {
    const char* name;
    rules::PieceKind kind;
    std::size_t index;
    Cell pick, target, end;
    int counter;  // 0: no slide
  } cases[] = {
      {"rabbit, two cells onto ground", rules::PieceKind::rabbit, 5, {2, 7}, {3, 7}, {5, 7}, 3},
      {"squirrel, one cell onto ice", rules::PieceKind::squirrel, 0, {2, 2}, {3, 2}, {4, 2}, 2},
      {"rabbit, blocked", rules::PieceKind::rabbit, 6, {2, 9}, {3, 9}, {3, 9}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_board(c.name);
    LevelController* game = level();
    const auto* piece = dynamic_cast<const pieces::BoardPiece*>(game->nodes().of(c.kind)[c.index]);
    ASSERT_NE(piece, nullptr);
    start_move(c.pick, c.target);
    EXPECT_FALSE(heard_within(game->nodes().ice_slide, 0.55)) << "nothing slides in the air";
    const bool heard = heard_within(game->nodes().ice_slide, 0.1);
    EXPECT_EQ(heard, c.counter > 0);
    EXPECT_EQ(piece->slide, c.counter > 0);
    if (c.counter > 0) {
      EXPECT_FLOAT_EQ(piece->speed, static_cast<float>(rules::ice_slide_speed(c.counter)));
    }
    ASSERT_TRUE(idle());
    EXPECT_EQ(game->state().entry({c.kind, static_cast<int>(c.index)}).cell, c.end);
    EXPECT_EQ(piece->position, game->cell_centre(c.end));
  }
}

// Every move's jump starts with a snow step; a piece landing in powder treads a second one,
// and one scoring steps again with the score sound.
TEST_F(SnowController, SnowStepsAtTheJumpsStartAndOnPowderAndInTheHole) {
  const struct {
    const char* name;
    Cell pick, target;
    double landing;
    bool second_step, score;
  } cases[] = {
      {"plain ground", {2, 3}, {5, 3}, 0.6, false, false},
      {"ice", {2, 7}, {3, 7}, 0.6, false, false},
      {"powder", {2, 10}, {3, 10}, 0.6, true, false},
      {"a squirrel in powder", {2, 4}, {3, 4}, 0.6, true, false},
      {"the hole", {13, 10}, {14, 10}, 0.8, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_board(c.name);
    LevelController* game = level();
    start_move(c.pick, c.target);
    EXPECT_TRUE(any_playing(game->nodes().snow_step)) << "the jump's step";
    EXPECT_FALSE(heard_within(game->nodes().snow_step, c.landing - 0.1));
    for (engine::AudioStreamPlayer* sound : game->nodes().audio_score) sound->stop();
    EXPECT_EQ(heard_within(game->nodes().snow_step, 0.15), c.second_step);
    EXPECT_EQ(any_playing(game->nodes().audio_score), c.score);
  }
}

TEST_F(SnowController, RestartSnowsEveryRabbitInAgainAsANewTurnBehindTheWhiteFlash) {
  open_board("restart");
  LevelController* game = level();
  move({2, 3}, {5, 3});
  move({2, 5}, {4, 5});
  key(SDLK_r);
  frames(2);
  EXPECT_EQ(game->current_turn(), 3) << "restart is a turn";
  EXPECT_FALSE(game->nodes().hud->Color_White->visible());
  ASSERT_TRUE(idle());
  for (std::size_t r : {1u, 2u, 4u}) {
    EXPECT_TRUE(game->state().pieces.rabbit_list[r].snow) << r;
    EXPECT_EQ(rabbit_node(*game, r)->sprite()->animation(), "snow_idle_left") << r;
  }
  EXPECT_EQ(freed_counter(), 3);
}

// A game of every case, played through the scene and the rules alone side by side: the
// state stays the rules' and every node shows its entry, snow and cell, once it settles.
TEST_F(SnowController, TheScenesStateAndLooksFollowTheRulesMoveByMove) {
  rules::LevelData board = snow_board();
  board.solution = {{{2, 3}, {5, 3}}, {{2, 2}, {3, 2}},  {{2, 7}, {3, 7}},  {{2, 5}, {4, 5}},
                    {{2, 9}, {3, 9}}, {{2, 10}, {3, 10}}, {{13, 10}, {14, 10}}, {{3, 3}, {2, 3}}};
  open_board("replay", board);
  board.path = "SCENES/level_snow_replay";
  const LevelController* game = level();
  EXPECT_TRUE(play_checked(board, [&](std::size_t i) {
    ASSERT_TRUE(idle());
    const rules::PieceLists& pieces = game->state().pieces;
    for (std::size_t r = 0; r < pieces.rabbit_list.size(); ++r) {
      const rules::PieceEntry& e = pieces.rabbit_list[r];
      const pieces::rabbit_snow* node = rabbit_node(*game, r);
      EXPECT_EQ(node->snow, e.snow) << "move " << i + 1 << ", Rabbit_" << r + 1;
      if (e.cell != rules::SCORED_COORDS) {
        EXPECT_EQ(node->position, game->cell_centre(e.cell)) << "move " << i + 1;
      }
    }
    EXPECT_EQ(game->nodes().squirrels()[0]->position, game->cell_centre(pieces.squirell_list[0].cell));
  }));
}

}  // namespace
}  // namespace burrow::testing

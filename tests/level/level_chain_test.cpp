// Levels 1-1 to 1-7 as the game runs them: each one's numbers, the chain of scenes, the
// waits where the first two differ, and when each takes its first input.
#include "level_fixture.h"

namespace burrow::testing {
namespace {

// One row serves both tests: the first compares its fields with the loaded file, the second uses
// only scene and opening_wipe. There is no jump field because every row expects 0.6.
struct ChainCase {
  const char* scene;
  int level_number, budget, rabbits, obstacles;
  const char* next_scene;
  bool opening_wipe;
  double hole_jump, lose;
  bool undo_lost_cries;
};

// Each next_scene is the scene of the row below, which is what makes the rows a chain; the last
// one names level_1_8, which has no row here.
const ChainCase CHAIN[] = {
    {"SCENES/level_1_1", 1, 5, 1, 0, "SCENES/level_1_2", false, 1.0, 0.5, false},
    {"SCENES/level_1_2", 2, 5, 1, 2, "SCENES/level_1_3", true, 1.0, 0.5, false},
    {"SCENES/level_1_3", 3, 9, 2, 0, "SCENES/level_1_4", true, 0.8, 0.2, true},
    {"SCENES/level_1_4", 4, 7, 2, 0, "SCENES/level_1_5", true, 0.8, 0.2, true},
    {"SCENES/level_1_5", 5, 6, 4, 0, "SCENES/level_1_6", true, 0.8, 0.2, true},
    {"SCENES/level_1_6", 6, 18, 8, 0, "SCENES/level_1_7", true, 0.8, 0.2, true},
    {"SCENES/level_1_7", 7, 24, 6, 4, "SCENES/level_1_8", true, 0.8, 0.2, true},
};

TEST(LevelChain, EachLevelHasItsNumbersWaitsAndNextScene) {
  for (const ChainCase& c : CHAIN) {
    SCOPED_TRACE(c.scene);
    rules::LoadResult loaded = rules::load_level(engine::data_path(std::string(c.scene) + ".json"));
    // Stops the whole test, not just this row, because the level is dereferenced next; the EXPECTs
    // below let the remaining rows run.
    ASSERT_TRUE(loaded) << loaded.error->text();
    const rules::LevelData& level = *loaded.level;
    EXPECT_EQ(level.variant, rules::Variant::base);
    EXPECT_EQ(level.level_number, c.level_number);
    EXPECT_EQ(level.turn_budget, c.budget);
    EXPECT_EQ(level.rabbit_count, c.rabbits);
    // The declared count and the number of rabbits placed must both match the row: level 1-5 has
    // to say 4 and also list 4.
    EXPECT_EQ(static_cast<int>(level.rabbits.size()), c.rabbits);
    EXPECT_EQ(static_cast<int>(level.objects.size()), c.obstacles);
    EXPECT_EQ(level.next_scene, c.next_scene);
    EXPECT_EQ(level.opening_wipe, c.opening_wipe);
    EXPECT_DOUBLE_EQ(level.timings.jump, 0.6);
    EXPECT_DOUBLE_EQ(level.timings.hole_jump, c.hole_jump);
    EXPECT_DOUBLE_EQ(level.timings.lose, c.lose);
    // The wipe's length is checked only where a wipe runs, so the first row leaves it open.
    if (c.opening_wipe) {
      EXPECT_DOUBLE_EQ(level.timings.opening_wipe, 1.5);
    }
    EXPECT_EQ(level.undo_lost_cries, c.undo_lost_cries);
  }
}

class LevelStart : public LevelTest {};

// Level 1-1 takes a click in its first frame; the others open input as their 1.5 s wipe ends.
TEST_F(LevelStart, InputOpensAtOnceOnlyWithoutTheWipe) {
  for (const ChainCase& c : CHAIN) {
    SCOPED_TRACE(c.scene);
    open(c.scene);
    LevelController* game = level();
    ASSERT_NE(game, nullptr);
    const LevelHud& hud = *game->nodes().hud;
    EXPECT_EQ(game->player_active, !c.opening_wipe);
    EXPECT_EQ(hud.White_Circle->visible(), c.opening_wipe) << "the wipe covers the board as the level starts";
    EXPECT_EQ(hud.Cell_selector->modulate, SELECTOR_IDLE_COLOR);
    if (c.opening_wipe) {
      // open() has run 1 frame and this adds 84, so 85 of the wipe's 90 frames are over; the 12
      // frames of the next wait bring the count to 97, past its end.
      seconds(1.4);
      EXPECT_FALSE(game->player_active) << "still wiping";
      seconds(0.2);
      EXPECT_TRUE(game->player_active);
      EXPECT_FALSE(hud.White_Circle->visible());
    }
    click(game->state().pieces.rabbit_list[0].cell);
    frames(2);
    EXPECT_EQ(game->player_state(), "choose_move") << "the first click picks a rabbit";
  }
}

}  // namespace
}  // namespace burrow::testing

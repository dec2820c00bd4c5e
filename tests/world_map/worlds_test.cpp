// World unlocks by completions, the world list, and the arrows moving one world per click.
#include <gtest/gtest.h>

#include "map_fixture.h"

using map_test::MapRun;
namespace layout = burrow::map_layout;

namespace {

// RIGHT and LEFT are built from this string at start-up, and a file's globals are initialized top
// to bottom, so it must stay above them.
const std::string LIST = "MapHud/Worlds_List/";
const std::string RIGHT = LIST + "Right_Button";
const std::string LEFT = LIST + "Left_Button";

engine::Color tint(const MapRun& run, const std::string& arrow) { return run.node(arrow)->modulate; }

}  // namespace

TEST(Worlds, UnlockThresholds) {
  struct Case {
    int completed;
    bool world_2, world_3, world_4;
  };
  // The counts come in pairs around each threshold: 14 and 15 for world 2, 26 and 27 for world 3,
  // 38 and 39 for world 4. 0 and 50 are the far ends.
  const Case cases[] = {{0, false, false, false},  {14, false, false, false}, {15, true, false, false},
                        {26, true, false, false},  {27, true, true, false},   {38, true, true, false},
                        {39, true, true, true},    {50, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    MapRun run;
    run.global->intro = true;
    auto* map = run.enter(map_test::table_with(c.completed));
    EXPECT_EQ(map->carrots, c.completed);
    EXPECT_EQ(map->world_2_access, c.world_2);
    EXPECT_EQ(map->world_3_access, c.world_3);
    EXPECT_EQ(map->world_4_access, c.world_4);
    // Each closed world shows its question mark and each open one its picture, never both: 26
    // completions give beach, question2 and question3.
    EXPECT_EQ(run.shown(LIST + "question"), !c.world_2);
    EXPECT_EQ(run.shown(LIST + "beach"), c.world_2);
    EXPECT_EQ(run.shown(LIST + "question2"), !c.world_3);
    EXPECT_EQ(run.shown(LIST + "snowflake"), c.world_3);
    EXPECT_EQ(run.shown(LIST + "question3"), !c.world_4);
    EXPECT_EQ(run.shown(LIST + "moon"), c.world_4);
    // World 1: no left arrow; the right arrow is locked while world 2 is closed.
    EXPECT_FALSE(run.shown(LEFT));
    EXPECT_TRUE(run.shown(RIGHT));
    // The map stands on world 1, so only world 2 decides this tint: at 15 the arrow is idle
    // although worlds 3 and 4 are still closed.
    EXPECT_EQ(tint(run, RIGHT), c.world_2 ? layout::TINT_IDLE : layout::TINT_LOCKED);
    EXPECT_EQ(run.shown(LIST + "right_lock"), !c.world_2);
    EXPECT_FALSE(run.shown(LIST + "left_lock"));
  }
}

TEST(Worlds, EachClickOnTheArrowsMovesExactlyOneWorld) {
  MapRun run;
  run.global->intro = true;
  auto* map = run.enter(map_test::table_with(50));
  ASSERT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
  // `world` is where the click should lead, not where it starts: from world 1, three clicks reach
  // 2, 3 and 4.
  for (int world = 2; world <= 4; ++world) {
    SCOPED_TRACE(world);
    // After a switch a still pointer hovers nothing, so the second argument differs on every pass.
    run.point_at(RIGHT, static_cast<float>(world));
    EXPECT_EQ(tint(run, RIGHT), layout::TINT_HOVERED);
    run.click_here();
    EXPECT_EQ(run.global->current_world, world);
    EXPECT_EQ(run.camera_x(), layout::world_station(world));
    EXPECT_EQ(tint(run, RIGHT), layout::TINT_IDLE) << "the layer's hiding left the arrow";
    EXPECT_EQ(tint(run, LEFT), layout::TINT_IDLE);
    run.click_here();  // the pointer has not moved: nothing is hovered, nothing moves
    EXPECT_EQ(run.global->current_world, world);
  }
  EXPECT_FALSE(run.shown(RIGHT)) << "world 4 has no next world";
  for (int world = 3; world >= 1; --world) {
    SCOPED_TRACE(world);
    run.point_at(LEFT, static_cast<float>(world));
    run.click_here();
    EXPECT_EQ(run.global->current_world, world);
    EXPECT_EQ(run.camera_x(), layout::world_station(world));
  }
  EXPECT_FALSE(run.shown(LEFT));
  EXPECT_EQ(map->carrots, 50) << "a world switch reads nothing again";
}

TEST(Worlds, LockedRightArrowRefusesAndLeftArrowStillMovesOneBack) {
  MapRun run;
  run.global->intro = true;
  // Set before the map is entered, so that it opens at world 2's station; WORLD_STATIONS counts
  // from 0, hence index 1 below.
  run.global->current_world = 2;
  run.enter(map_test::table_with(20));  // world 2 open, world 3 closed
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[1]);
  EXPECT_EQ(tint(run, RIGHT), layout::TINT_LOCKED);
  run.point_at(RIGHT);
  EXPECT_EQ(tint(run, RIGHT), layout::TINT_LOCKED) << "a locked arrow keeps its tint under the pointer";
  run.click_here();
  EXPECT_EQ(run.global->current_world, 2);

  // The locked arrow is armed on every click, yet the left arrow's click moves one world.
  run.point_at(LEFT);
  run.click_here();
  EXPECT_EQ(run.global->current_world, 1);
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
  // The right arrow now leads to world 2, which 20 completions open (15 are enough), so the tint
  // and lock it had for world 3 must be gone.
  EXPECT_EQ(tint(run, RIGHT), layout::TINT_IDLE);
  EXPECT_FALSE(run.shown(LIST + "right_lock"));
}

TEST(Worlds, LaterEntryComesUpOnTheWorldLastShown) {
  MapRun run;
  run.global->intro = true;
  // 30 lies between 27 and 39: world 3 can be reached by two clicks and world 4 stays closed.
  run.enter(map_test::table_with(30));
  run.click_on(RIGHT);
  run.click_on(RIGHT, 1);
  // Stops the test here if the clicks fell short, since all the checks after re-entry assume world
  // 3.
  ASSERT_EQ(run.global->current_world, 3);
  run.reenter();
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[2]);
  EXPECT_TRUE(run.hud_shown());
  EXPECT_TRUE(run.shown(LEFT));
  EXPECT_EQ(tint(run, RIGHT), layout::TINT_LOCKED) << "world 4 needs 39 completions";
}

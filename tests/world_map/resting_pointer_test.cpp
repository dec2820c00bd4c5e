// A pointer resting on an open portal as the map comes up, back from a level or at the end
// of the opening: the first click opens the level. A portal the map itself brings into view
// under a resting pointer (a world switch) still waits for the pointer to move.
#include <gtest/gtest.h>

#include "map_fixture.h"

using map_test::MapRun;
namespace layout = burrow::map_layout;

TEST(RestingPointer, BackFromALevelTheFirstClickOpensThePortalUnderIt) {
  MapRun run;
  run.global->intro = true;
  run.enter(map_test::table_with(1));
  run.click_on(layout::portal_node_path(0));
  ASSERT_EQ(run.levels_opened.size(), 1u);

  run.reenter();  // the pointer has not moved since the click
  run.click_here();
  EXPECT_EQ(run.levels_opened.size(), 2u) << "the first click after the entry opens the level";
}

TEST(RestingPointer, AtTheEndOfTheOpeningTheFirstClickOpensThePortalUnderIt) {
  // Where the pointer came to rest: before world 1 was in view, or on the portal while the
  // opening still kept it locked.
  for (const bool moved_while_locked : {false, true}) {
    SCOPED_TRACE(moved_while_locked);
    MapRun run;
    run.enter(map_test::table_with(0));
    burrow::level_portal* portal = run.portal(0);
    if (moved_while_locked) {
      for (int i = 0; i < 60 * 20 && run.camera_x() != layout::WORLD_STATIONS[0]; ++i)
        run.frames(1);
      ASSERT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
      ASSERT_TRUE(portal->locked);
      run.point_at(*portal);
    } else {
      // The camera is on the opening: the portal's place once the camera is on world 1.
      const engine::Vec2 shift{layout::OPENING_STATION - layout::WORLD_STATIONS[0], 0};
      run.platform.inject_mouse_move(MapRun::centre_of(*portal) + shift);
      run.frames(2);
    }
    EXPECT_FALSE(portal->focus);
    run.run_opening();
    run.click_here();
    EXPECT_EQ(run.levels_opened, std::vector<std::string>{"SCENES/level_1_1"});
  }
}

TEST(RestingPointer, APortalAWorldSwitchBringsUnderItWaitsForAMove) {
  MapRun run;
  run.global->intro = true;
  auto* map = run.enter(map_test::table_with(50));
  const int first_of_world_2 = layout::WORLD_LEVELS[0];
  burrow::level_portal* portal = run.portal(first_of_world_2);
  // The portal's place once the camera is on world 2.
  const engine::Vec2 spot = MapRun::centre_of(*portal) +
                            engine::Vec2{layout::WORLD_STATIONS[0] - layout::WORLD_STATIONS[1], 0};
  run.platform.inject_mouse_move(spot);
  run.frames(2);
  map->next_world();
  run.frames(2);
  ASSERT_EQ(run.camera_x(), layout::WORLD_STATIONS[1]);
  run.click_here();
  EXPECT_FALSE(portal->focus);
  EXPECT_TRUE(run.levels_opened.empty());

  run.platform.inject_mouse_move(spot + engine::Vec2{1, 0});
  run.frames(2);
  EXPECT_TRUE(portal->focus);
  run.click_here();
  EXPECT_EQ(run.levels_opened.size(), 1u);
}

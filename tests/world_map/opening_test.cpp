// The opening sequence: once per run, its waits, the hand-over, and portals that stay
// locked until the hand-over has ended.
#include <gtest/gtest.h>

#include "CODE/world_map/intro.h"
#include "engine/animated_sprite.h"
#include "engine/animation_player.h"
#include "map_fixture.h"

using map_test::MapRun;
namespace layout = burrow::map_layout;

TEST(Opening, FirstEntryPlaysTheSequenceThenHandsOverToWorldOne) {
  MapRun run;
  auto* map = run.enter(map_test::table_with(20));
  EXPECT_EQ(run.camera_x(), layout::OPENING_STATION);
  EXPECT_FALSE(run.hud_shown());
  auto* sprite = run.node<engine::AnimatedSprite>("Intro/Intro_sprite");
  auto* title = run.node("Intro/Game_name");
  EXPECT_EQ(sprite->animation(), "default");
  EXPECT_FALSE(title->visible());

  // Follow the sequence frame by frame and note when each step is first seen.
  double backwards_at = -1, backwards_end = -1, title_at = -1, close_at = -1, step_at = -1, menus_at = -1;
  auto* wipe = run.node<engine::AnimationPlayer>("MapCamera/White_Circle/AnimationPlayer");
  for (int i = 0; i < 60 * 20 && !run.global->intro; ++i) {
    run.frames(1);
    const double t = run.tree.time();
    if (backwards_at < 0 && sprite->animation() == "backwards") backwards_at = t;
    if (backwards_end < 0 && backwards_at > 0 && !sprite->is_playing()) backwards_end = t;
    if (title_at < 0 && title->visible()) title_at = t;
    if (close_at < 0 && wipe->current_animation() == "close") close_at = t;
    if (step_at < 0 && run.camera_x() == layout::WORLD_STATIONS[0]) step_at = t;
    if (menus_at < 0 && run.hud_shown()) menus_at = t;
  }
  ASSERT_TRUE(run.global->intro);
  ASSERT_GT(backwards_at, 0);
  ASSERT_GT(title_at, backwards_at);
  // "backwards" lasts as long as its frames; the title comes 0.3 s after it ends, the
  // wipe closes 1.5 s after the title, the camera steps 1 s later and the menus 1 s after.
  EXPECT_NEAR(title_at - backwards_end, burrow::Intro::TITLE_DELAY, 0.05);
  EXPECT_NEAR(close_at - title_at, burrow::Intro::TITLE_PAUSE, 0.05);
  EXPECT_NEAR(step_at - close_at, 1.0, 0.05);
  EXPECT_NEAR(menus_at - step_at, 1.0, 0.05);
  // Those waits are 4.8 s; the two animations add under a second each, so a new player
  // reaches world 1 in well under 7 s.
  EXPECT_LT(menus_at, 6.8);
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
  EXPECT_FALSE(run.shown("MapHud/Worlds_List/Left_Button"));
  EXPECT_EQ(run.node("MapHud/Worlds_List/Right_Button")->modulate, layout::TINT_IDLE) << "world 2 is open";
  for (auto* portal : map->portals) EXPECT_FALSE(portal->locked);
}

TEST(Opening, PortalsStayLockedUntilTheHandOverHasEnded) {
  MapRun run;
  run.enter(map_test::table_with(0));
  auto* portal = run.portal(0);
  // Wait for the camera step: world 1's portals are in view, the menus not yet.
  for (int i = 0; i < 60 * 20 && run.camera_x() != layout::WORLD_STATIONS[0]; ++i) run.frames(1);
  ASSERT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
  ASSERT_FALSE(run.global->intro);
  EXPECT_TRUE(portal->locked);
  run.point_at(*portal);
  run.click_here();
  EXPECT_FALSE(portal->focus);
  EXPECT_TRUE(run.levels_opened.empty()) << "a level opened now would replay the opening later";

  run.run_opening();
  EXPECT_FALSE(portal->locked);
  // The pointer was on the portal while it was locked; it leaves and comes back.
  run.platform.inject_mouse_move({4, 200});
  run.point_at(*portal, 2);
  EXPECT_TRUE(portal->focus);
  run.click_here();
  EXPECT_EQ(run.levels_opened, std::vector<std::string>{"SCENES/level_1_1"});
}

TEST(Opening, RunsOncePerRunAndLaterEntriesSkipIt) {
  MapRun run;
  run.enter(map_test::table_with(1));
  run.run_opening();
  ASSERT_TRUE(run.global->intro);

  // Back from a level: straight onto the world, and the intro sprite's end changes nothing.
  run.reenter();
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
  EXPECT_TRUE(run.hud_shown());
  for (auto* portal : run.map()->portals) EXPECT_FALSE(portal->locked);
  bool forward = false;
  run.node<burrow::Intro>("Intro")->move_forward.connect([&] { forward = true; });
  run.frames(60 * 8);
  EXPECT_FALSE(forward);
  EXPECT_EQ(run.node<engine::AnimatedSprite>("Intro/Intro_sprite")->animation(), "default");
  EXPECT_FALSE(run.node("Intro/Game_name")->visible());
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);

  // A new run (a fresh Global) plays it again.
  MapRun next;
  next.enter(map_test::table_with(1));
  EXPECT_EQ(next.camera_x(), layout::OPENING_STATION);
  EXPECT_FALSE(next.hud_shown());
}

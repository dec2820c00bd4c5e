// Portal set-up from the progress table: looks, counts, labels, and records that lack a
// field or hold the wrong JSON type.
#include <gtest/gtest.h>

#include "engine/animated_sprite.h"
#include "engine/area.h"
#include "engine/label.h"
#include "map_fixture.h"

using map_test::json;
using map_test::MapRun;

namespace {

// One record for a single portal and what the map must make of it. `carrots` and `stars` are the
// totals of the whole map, but the rest of the table has no wins, so they are 0 or 1 and come from
// this record alone.
struct LookCase {
  const char* what;
  json record;  // null: the key is absent from the table
  const char* cloud;
  bool lock, carrot, star, area;
  int carrots, stars;
};

std::string portal_path(int i) { return burrow::map_layout::portal_node_path(i); }

}  // namespace

TEST(PortalLooks, EachRecordGivesItsLookAndCount) {
  // Each flag acts on its own: `access` decides the lock and the clickable area, `complete` the
  // carrot, `gold_complete` the star. The cloud shows the highest one reached, gold before
  // complete before open, so "locked gold" has the gold cloud and a lock together. A flag counts
  // only as a JSON boolean; "true", 1 and [true] all read as false.
  const LookCase cases[] = {
      {"locked", {{"access", false}, {"complete", false}, {"gold_complete", false}}, "closed", true, false, false, false, 0, 0},
      {"open", {{"access", true}, {"complete", false}, {"gold_complete", false}}, "open", false, false, false, true, 0, 0},
      {"complete", {{"access", true}, {"complete", true}, {"gold_complete", false}}, "complete", false, true, false, true, 1, 0},
      {"gold", {{"access", true}, {"complete", true}, {"gold_complete", true}}, "gold_complete", false, true, true, true, 1, 1},
      {"gold without complete", {{"access", true}, {"gold_complete", true}}, "gold_complete", false, false, true, true, 0, 1},
      {"complete without access", {{"complete", true}, {"gold_complete", false}}, "complete", true, true, false, false, 1, 0},
      {"locked gold", {{"access", false}, {"complete", true}, {"gold_complete", true}}, "gold_complete", true, true, true, false, 1, 1},
      {"flags of the wrong type", {{"access", "true"}, {"complete", 1}, {"gold_complete", json::array({true})}}, "closed", true, false, false, false, 0, 0},
      {"record not an object", json(7), "closed", true, false, false, false, 0, 0},
      {"empty record", json::object(), "closed", true, false, false, false, 0, 0},
      {"null flags", {{"access", nullptr}, {"complete", nullptr}, {"gold_complete", nullptr}}, "closed", true, false, false, false, 0, 0},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.what);
    MapRun run;
    json levels = burrow::default_levels();
    // Table keys are level numbers from 1 written as strings, while portal indices start at 0, so
    // key "2" belongs to index 1.
    levels["2"] = c.record;  // level 1-2's portal, index 1
    levels["1"]["access"] = false;
    run.enter(levels);
    const std::string p = portal_path(1);
    EXPECT_EQ(run.node<engine::AnimatedSprite>(p + "/Cloud")->animation(), c.cloud);
    // `intro` is not set here, so the opening is on screen during these checks. `visible()` reads
    // the node's own flag, whereas the fixture's `shown` would also depend on its parents.
    EXPECT_EQ(run.node(p + "/Cloud/lock")->visible(), c.lock);
    EXPECT_EQ(run.node(p + "/carrot")->visible(), c.carrot);
    EXPECT_EQ(run.node(p + "/Cloud/star")->visible(), c.star);
    EXPECT_EQ(run.node<engine::Area2D>(p + "/Area2D")->shape_enabled(), c.area);
    EXPECT_EQ(run.node<engine::Label>(p + "/Cloud/Label")->text, "1-2");
    EXPECT_EQ(run.map()->carrots, c.carrots);
    EXPECT_EQ(run.map()->stars, c.stars);
    EXPECT_EQ(run.node<engine::Label>("MapHud/Carrot_counter/Label")->text, std::to_string(c.carrots) + "/50");
    EXPECT_EQ(run.node<engine::Label>("MapHud/Star_counter/Label")->text, std::to_string(c.stars) + "/50");
  }
}

TEST(PortalLooks, FreshTableLabelsEveryPortalAndOpensOnlyTheFirst) {
  MapRun run;
  run.global->intro = true;
  auto* map = run.enter(burrow::default_levels());
  ASSERT_EQ(map->portals.size(), 50u);
  // The pairs sit at both ends of each world, where an off-by-one would show. The worlds hold 15,
  // 12, 12 and 11 levels, so index 26 is 26 - 15 + 1 = 12 in world 2, and index 27 starts world 3.
  const std::pair<int, const char*> labels[] = {{0, "1-1"}, {14, "1-15"}, {15, "2-1"}, {26, "2-12"},
                                                {27, "3-1"}, {38, "3-12"}, {39, "4-1"}, {49, "4-11"}};
  for (const auto& [index, label] : labels) {
    EXPECT_EQ(map->portals[static_cast<std::size_t>(index)]->get<engine::Label>("Cloud/Label")->text, label);
  }
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(map->portals[static_cast<std::size_t>(i)]->get<engine::AnimatedSprite>("Cloud")->animation(),
              i == 0 ? "open" : "closed");
  }
  EXPECT_EQ(map->carrots, 0);
  EXPECT_EQ(map->stars, 0);
}

TEST(PortalLooks, AbsentKeysAndCountersLeaveTheSceneLook) {
  MapRun run;
  json levels = map_test::table_with(3, 3);
  levels.erase("2");
  // The table also carries plain counters beside the level records; this 12 must not end up in the
  // totals.
  levels["rabbit_commander"] = 12;
  auto* map = run.enter(levels);
  const std::string p = portal_path(1);
  EXPECT_EQ(run.node<engine::Label>(p + "/Cloud/Label")->text, "") << "an absent record gets no label";
  EXPECT_EQ(run.node<engine::AnimatedSprite>(p + "/Cloud")->animation(), "closed");
  EXPECT_FALSE(run.node(p + "/carrot")->visible());
  // Three levels were won with gold and one of them was erased, so two carrots and two stars
  // remain.
  EXPECT_EQ(map->carrots, 2);
  EXPECT_EQ(map->stars, 2);

  // A table that is no object at all gives the map nothing to show, and nothing breaks.
  MapRun broken;
  auto* bare = broken.enter(json::array({1, 2, 3}));
  EXPECT_EQ(bare->carrots, 0);
  EXPECT_EQ(broken.node<engine::Label>("MapHud/Carrot_counter/Label")->text, "0/50");
}

// The map reads a damaged record as the level services do: level 1 is open whatever its
// record holds; a damaged later record stays shut.
TEST(PortalLooks, DamagedRecordsReadAsTheCoreDefaults) {
  const json damaged[] = {json{{"access", "true"}},
                          json{{"access", 1}},
                          json{{"access", nullptr}},
                          json{{"gold_complete", "yes"}},
                          json(7),
                          json::object()};
  for (const json& record : damaged) {
    SCOPED_TRACE(record.dump());
    MapRun run;
    run.global->intro = true;
    json levels = burrow::default_levels();
    levels["1"] = record;
    // The same damaged record goes to levels 1 and 2, so any difference between the two portals
    // comes from the level number and not from the data.
    levels["2"] = record;
    run.enter(levels);
    EXPECT_TRUE(burrow::read_record(levels, 1).access);
    EXPECT_EQ(run.node<engine::AnimatedSprite>(portal_path(0) + "/Cloud")->animation(), "open");
    EXPECT_EQ(run.node<engine::AnimatedSprite>(portal_path(1) + "/Cloud")->animation(), "closed");
    run.click_on(portal_path(1));
    EXPECT_TRUE(run.levels_opened.empty());
    run.click_on(portal_path(0));
    EXPECT_EQ(run.levels_opened, std::vector<std::string>{"SCENES/level_1_1"});
  }
}

TEST(PortalLooks, LevelWithoutItsSceneStaysShutAndNeverCrashes) {
  MapRun run;
  run.global->intro = true;
  // `enter` first points every portal at an existing scene and then runs this edit, so the
  // override lasts. Level 2 is open in a table with one win, so only the scene path can be what
  // keeps its portal shut.
  auto* map = run.enter(map_test::table_with(1), [](burrow::world_map& m) {
    MapRun::portal_in(m, 1)->level_scene = "SCENES/level_9_9";  // no such level file
  });
  const std::string p = portal_path(1);
  EXPECT_EQ(run.node<engine::AnimatedSprite>(p + "/Cloud")->animation(), "closed");
  EXPECT_TRUE(run.node(p + "/Cloud/lock")->visible());
  run.click_on(p);
  EXPECT_TRUE(run.levels_opened.empty());

  // Even handed to the map directly, a scene that cannot be built leaves the map running.
  map->open_level("SCENES/level_9_9");
  run.frames(2);
  EXPECT_EQ(run.map(), map);
  EXPECT_TRUE(map->player_active);
  run.click_on(portal_path(0));
  EXPECT_EQ(run.levels_opened, std::vector<std::string>{"SCENES/level_1_1"});
}

TEST(PortalLooks, OpenPortalOpensItsLevelOnceAndFocusFollowsThePointer) {
  MapRun run;
  run.global->intro = true;
  run.enter(map_test::table_with(0), [](burrow::world_map& m) {
    MapRun::portal_in(m, 0)->level_scene = "SCENES/level_1_1";
  });
  auto* portal = run.portal(0);
  run.point_at(*portal);
  EXPECT_TRUE(portal->focus);
  EXPECT_TRUE(run.printed("focus: true"));
  EXPECT_TRUE(portal->get<engine::Node2D>("Rotator")->visible());
  run.click_here();
  EXPECT_TRUE(run.printed("go to level"));
  // Comparing the whole list also proves that the press, the release and the frames after them
  // opened the level once, not twice.
  EXPECT_EQ(run.levels_opened, std::vector<std::string>{"SCENES/level_1_1"});
  EXPECT_EQ(run.tree.current_scene()->name(), "stand_in_level");
}

// The crab's walk along its lane, its scuttle and the lane mark beside it.
#include "CODE/pieces/crab.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using burrow::pieces::LANE_MARK_END_DISTANCE;
using burrow::pieces::LANE_MARK_SIDE_DISTANCE;
using burrow::pieces::LANE_MARK_SHELL_Y;

class CrabTest : public PieceFixture {
 protected:
  const engine::Vec2 start{400, 240};
  burrow::pieces::crab* crab = nullptr;
  void SetUp() override {
    crab = place(burrow::pieces::make_crab("Crab_1", start, "right", "left"));
    frames(1);
  }
};

TEST_F(CrabTest, WalksItsLaneAtOnceShowingItsFacingsWalk) {
  const engine::Vec2 goal{start.x - 96, start.y};
  crab->slide_start(3, goal);
  EXPECT_EQ(crab->sprite()->animation(), "jump_right");
  EXPECT_FLOAT_EQ(crab->speed, 300.0f);
  EXPECT_FALSE(crab->hover_sensitive());
  EXPECT_TRUE(crab->get<engine::AudioStreamPlayer>("Audio_Walk")->playing());
  EXPECT_EQ(crab->get<engine::AudioStreamPlayer>("Audio_Jump_1"), nullptr) << "a scuttle, not a rabbit's hop";
  frames(1);
  EXPECT_FLOAT_EQ(crab->position.x, start.x - 5.0f);
  int walked = 1;
  while (crab->slide && walked < 60) {
    frames(1);
    ++walked;
  }
  EXPECT_GE(walked * FRAME, 0.32 - 1e-6);
  EXPECT_LE(walked * FRAME, 0.32 + 2 * FRAME + 1e-6);
  EXPECT_EQ(crab->position, goal);
  EXPECT_TRUE(crab->hover_sensitive());
  EXPECT_EQ(crab->sprite()->animation(), "idle_right");
}

TEST_F(CrabTest, ReactsToThePointerRightAfterItsArrival) {
  const engine::Vec2 goal{start.x - 32, start.y};
  point_at(goal);
  crab->slide_start(1, goal);
  while (crab->slide) frames(1);
  frames(1);
  EXPECT_EQ(crab->sprite()->animation(), "focus_right");
}

TEST_F(CrabTest, APointerLeavingMidWalkDefocusesButTheWalkGoesOnAndEndsIdle) {
  point_at(start);
  frames(20);
  const engine::Vec2 goal{start.x - 64, start.y};
  crab->slide_start(2, goal);
  frames(1);
  EXPECT_EQ(crab->sprite()->animation(), "de_focus_right");
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(crab->position, goal);
  EXPECT_EQ(crab->sprite()->animation(), "idle_right");
}

TEST_F(CrabTest, AGoalBehindTheLaneEndsTheWalkNextFrameOnTheGoal) {
  const engine::Vec2 goal{start.x - 32, start.y};
  crab->slide_start(1, goal);
  crab->slide_direction = "right";  // the level reversed the lane meanwhile
  frames(1);
  EXPECT_FALSE(crab->slide);
  EXPECT_EQ(crab->position, goal);
}

TEST_F(CrabTest, WritingTheLaneAloneChangesNothing) {
  crab->slide_direction = "up";
  frames(10);
  EXPECT_EQ(crab->position, start);
  EXPECT_EQ(crab->sprite()->animation(), "idle_right");
  crab->move = true;  // never its own: a crab only walks
  frames(3);
  EXPECT_EQ(crab->position, start);
}

// The mark shows the lane the level wrote last, beside the crab on that side, and is hidden
// while the crab walks and when the level says another crab of its row shows it.
TEST_F(CrabTest, TheLaneMarkShowsTheWrittenLaneBesideTheCrab) {
  engine::AnimatedSprite* mark = crab->lane_sprite();
  ASSERT_NE(mark, nullptr);
  EXPECT_LT(mark->z_index, 0) << "under the hole and every piece";
  const struct {
    const char* lane;
    bool lane_mark;
    bool shown;
    engine::Vec2 at;
  } cases[] = {
      {"left", true, true, {-LANE_MARK_SIDE_DISTANCE, LANE_MARK_SHELL_Y}},
      {"right", true, true, {LANE_MARK_SIDE_DISTANCE, LANE_MARK_SHELL_Y}},
      {"up", true, true, {0, -LANE_MARK_END_DISTANCE}},
      {"down", true, true, {0, LANE_MARK_END_DISTANCE}},
      {"right", false, false, {}},
      {"sideways", true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lane) + (c.lane_mark ? "" : ", unmarked"));
    crab->slide_direction = c.lane;
    crab->lane_mark = c.lane_mark;
    frames(1);
    EXPECT_EQ(mark->visible(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(mark->animation(), c.lane);
    EXPECT_EQ(mark->position, c.at);
  }
}

TEST_F(CrabTest, TheLaneMarkHidesForTheWalkAndShowsTheLaneWrittenWhenItEnds) {
  engine::AnimatedSprite* mark = crab->lane_sprite();
  ASSERT_TRUE(mark->visible());
  EXPECT_EQ(mark->animation(), "left");
  const engine::Vec2 goal{start.x - 64, start.y};
  crab->slide_start(2, goal);
  EXPECT_FALSE(mark->visible()) << "from the walk's first frame";
  frames(12);
  EXPECT_FALSE(mark->visible());
  crab->slide_direction = "right";  // the level reverses the lane near the walk's end
  frames(1);
  EXPECT_FALSE(crab->slide);
  EXPECT_TRUE(mark->visible());
  EXPECT_EQ(mark->animation(), "right");
  // Undo in the middle of a walk: stopped, the lane put back, the mark shows it at once.
  crab->slide_start(1, {start.x + 32, start.y});
  frames(3);
  crab->stop_travel();
  crab->slide_direction = "left";
  frames(1);
  EXPECT_TRUE(mark->visible());
  EXPECT_EQ(mark->animation(), "left");
}

}  // namespace
}  // namespace piece_test

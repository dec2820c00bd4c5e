// The crab's walk along its lane.
#include "CODE/pieces/crab.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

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
  EXPECT_TRUE(crab->get<engine::AudioStreamPlayer>("Audio_Jump_1")->playing());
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

}  // namespace
}  // namespace piece_test

// Belts and the cloud layer.
#include "CODE/pieces/buttons.h"
#include "CODE/pieces/cloud.h"
#include "CODE/pieces/conveyor.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using namespace burrow::pieces;

TEST(ConveyorCode, ReversingSwapsTheLettersAndTwiceGivesTheCodeBack) {
  EXPECT_EQ(reversed_conveyor_code("LR"), "RL");
  EXPECT_EQ(reversed_conveyor_code("DU"), "UD");
  // The twelve codes are the ordered pairs of two different letters out of L, R, U and D, so the
  // check covers each possible turn and straight run.
  for (const char* code : {"LR", "LD", "LU", "RL", "RD", "RU", "DL", "DR", "DU", "UL", "UR", "UD"}) {
    EXPECT_EQ(reversed_conveyor_code(reversed_conveyor_code(code)), code);
  }
}

TEST_F(PieceFixture, SettingABeltsCodeKeepsItRunningOrStopped) {
  auto* belt = place(make_conveyor("Conveyor_1", {16, 16}, "LR"));
  frames(1);
  EXPECT_EQ(belt->animation(), "LR");
  EXPECT_TRUE(belt->is_playing());
  // Changing the code must not touch the play state: here the belt keeps running, and after stop()
  // below it stays still until play_current().
  belt->set_animation("RL");
  EXPECT_EQ(belt->animation(), "RL");
  EXPECT_TRUE(belt->is_playing());
  belt->stop();
  belt->set_animation("LR");
  EXPECT_EQ(belt->animation(), "LR");
  EXPECT_FALSE(belt->is_playing());
  belt->play_current();
  EXPECT_TRUE(belt->is_playing());
  EXPECT_EQ(belt->animation(), "LR");
}

TEST_F(PieceFixture, ButtonsStartRaised) {
  auto* button = place(make_button("Switch_Button_1", {16, 16}, ButtonKind::switch_button));
  frames(1);
  EXPECT_EQ(button->animation(), "default");
}

class CloudDrift : public PieceFixture, public ::testing::WithParamInterface<double> {};

TEST_P(CloudDrift, DriftsLeftAtItsSpeed) {
  // Added to the level directly and not through place(), so the layer sits beside Pieces and gets
  // no test sheet or tones.
  auto* clouds = static_cast<cloud*>(level->add_child(make_cloud("Clouds", GetParam())));
  // Sixty steps make one second, so the offset equals the speed with its sign turned: 20 gives
  // -20.
  frames(60);
  EXPECT_NEAR(clouds->motion_offset.x, -GetParam(), 1e-3);
  EXPECT_FLOAT_EQ(clouds->motion_offset.y, 0.0f);
}

// Zero must stand still, and -15 must drift right to +15, which checks the sign as well as the
// size.
INSTANTIATE_TEST_SUITE_P(Speeds, CloudDrift, ::testing::Values(20.0, 0.0, -15.0));

}  // namespace
}  // namespace piece_test

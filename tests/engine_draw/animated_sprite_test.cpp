// The animation protocol the pieces lean on: frame_changed at every new frame,
// animation_finished once for a one-shot, and "the same animation runs on".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animated_sprite.h"

namespace {

using engine::AnimatedSprite;
using engine::SpriteAnimation;
using engine::SpriteFrames;

constexpr double FPS = 10.0;
constexpr double STEP = 1.0 / FPS;

// One animation of each kind: six frames that play once and three that loop. The numbers in the
// lists are cells of the sheet; frame() counts positions in the list, so the one-shot ends on
// frame 5, not 8.
std::shared_ptr<SpriteFrames> sheet() {
  auto frames = std::make_shared<SpriteFrames>();
  frames->texture = "unused.png";
  frames->animations["jump_right"] = SpriteAnimation{{3, 4, 5, 6, 7, 8}, FPS, false};
  frames->animations["idle_right"] = SpriteAnimation{{0, 1, 2}, FPS, true};
  return frames;
}

// Logs each frame change as "animation:frame" and counts finishes. Both handlers are connected
// before a test body runs, so even the signal sent from within play is caught.
class AnimatedSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sprite.set_sprite_frames(sheet());
    sprite.frame_changed.connect([this] { changes.push_back(sprite.animation() + ":" + std::to_string(sprite.frame())); });
    sprite.animation_finished.connect([this] { ++finished; });
  }
  // Steps slightly more than n frame times in small steps, as a 60 Hz loop would.
  void run_frames(int n) {
    // For n = 3 this is 3 * 0.1 * 600 = 180 ticks, or 0.3 s. Adding 0.5 makes the cast round to
    // the nearest tick instead of cutting off.
    const int ticks = static_cast<int>(n * STEP * 600 + 0.5);
    for (int i = 0; i < ticks; ++i) sprite.process(1.0 / 600.0);
    // Many small steps can add up to slightly less than the frame boundary. This last sliver of
    // time carries the sprite over it.
    sprite.process(1e-6);
  }
  AnimatedSprite sprite{"Sprite"};
  std::vector<std::string> changes;
  int finished = 0;
};

TEST_F(AnimatedSpriteTest, OneShotReportsEveryFrameThenFinishesOnceOnItsLastFrame) {
  sprite.play("jump_right");
  // Frame 0 is announced by play itself, before any time has passed.
  EXPECT_EQ(changes, std::vector<std::string>{"jump_right:0"});
  run_frames(3);
  EXPECT_EQ(sprite.frame(), 3);
  EXPECT_EQ(changes.back(), "jump_right:3");
  EXPECT_EQ(finished, 0);
  // The run now totals 1.3 s against an animation of 0.6 s. The extra time must not repeat the
  // finish or move the sprite off its last frame.
  run_frames(10);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(sprite.is_playing());
  EXPECT_EQ(sprite.frame(), 5);
  EXPECT_EQ(changes.size(), 6u);  // frames 0..5, each once
}

TEST_F(AnimatedSpriteTest, LoopWrapsToFrameZeroAndNeverFinishes) {
  sprite.play("idle_right");
  run_frames(7);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(sprite.is_playing());
  // Seven frame times in a loop of three: 7 mod 3 = 1.
  EXPECT_EQ(sprite.frame(), 1);
  EXPECT_EQ(changes[3], "idle_right:0");  // 0,1,2, then back to 0
  // A loop never ends, so it does not count as busy even while it is playing.
  EXPECT_FALSE(sprite.is_busy());
}

TEST_F(AnimatedSpriteTest, PlayingTheAnimationAlreadyPlayingRunsOn) {
  sprite.play("jump_right");
  run_frames(2);
  ASSERT_EQ(sprite.frame(), 2);
  const auto before = changes.size();
  sprite.play("jump_right");
  EXPECT_EQ(sprite.frame(), 2);
  EXPECT_EQ(changes.size(), before);
  // Only 0.2 + 0.4 = 0.6 s have passed in all, just enough to finish if the second play was
  // ignored. A restart would leave the sprite on frame 4 with no finish.
  run_frames(4);  // the remaining frames 3..5 plus the last frame's time
  EXPECT_EQ(finished, 1);
}

TEST_F(AnimatedSpriteTest, AnotherAnimationOrAReplayAfterTheEndStartsAtFrameZero) {
  sprite.play("idle_right");
  run_frames(2);
  sprite.play("jump_right");
  EXPECT_EQ(sprite.frame(), 0);
  EXPECT_EQ(changes.back(), "jump_right:0");
  run_frames(20);
  ASSERT_EQ(finished, 1);
  // The name is still the current animation, but it has ended, so play starts it over instead of
  // ignoring the call as it does in mid-run.
  sprite.play("jump_right");
  EXPECT_TRUE(sprite.is_playing());
  EXPECT_EQ(sprite.frame(), 0);
}

TEST_F(AnimatedSpriteTest, UnknownNameKeepsTheCurrentAnimationAndIsReportedOnce) {
  sprite.play("idle_right");
  run_frames(1);
  testing::internal::CaptureStderr();
  sprite.play("jump_sideways");
  sprite.play("jump_sideways");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(sprite.animation(), "idle_right");
  EXPECT_EQ(sprite.frame(), 1);
  EXPECT_TRUE(sprite.is_playing());
  EXPECT_NE(err.find("\"jump_sideways\""), std::string::npos);
  // The first and last match are at the same place, so the name was printed once although play was
  // called twice.
  EXPECT_EQ(err.find("jump_sideways"), err.rfind("jump_sideways"));
}

TEST_F(AnimatedSpriteTest, FinishedHandlerMayStartTheNextAnimation) {
  sprite.animation_finished.connect([this] { sprite.play("idle_right"); });
  sprite.play("jump_right");
  // The one-shot uses 0.6 s of the step and the other 9.4 s are dropped. Passed on to the loop
  // they would be 94 frames, and 94 mod 3 would leave it on frame 1, not 0.
  sprite.process(10.0);  // one long step: finishes, the handler switches to idle
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(sprite.animation(), "idle_right");
  EXPECT_EQ(sprite.frame(), 0);
  EXPECT_TRUE(sprite.is_playing());
}

}  // namespace

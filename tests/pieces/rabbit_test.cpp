// The rabbit's own protocol: the hole jump and its undo, crying, facing writes and rides.
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/squirell.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using burrow::pieces::make_rabbit;
using burrow::pieces::rabbit;

// Gives each test a fresh rabbit facing right at (144, 112) and one step to settle, so the tree's
// clock already reads one frame when the test body starts.
class RabbitTest : public PieceFixture {
 protected:
  const engine::Vec2 start{144, 112};
  rabbit* bunny = nullptr;
  void SetUp() override {
    bunny = place(make_rabbit("Rabbit_1", start, "right"));
    frames(1);
  }
};

TEST_F(RabbitTest, StartsIdleOnItsCellWithItsGoalThere) {
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
  EXPECT_EQ(bunny->new_position, start);
  EXPECT_TRUE(bunny->hover_sensitive());
  EXPECT_TRUE(bunny->is_in_group("rabbit"));
}

TEST_F(RabbitTest, PointerOverPlaysFocusWithTheCursorSoundAndLeavingDefocusesToIdle) {
  point_at(start);
  frames(1);
  EXPECT_EQ(bunny->sprite()->animation(), "focus_right");
  EXPECT_TRUE(bunny->get<engine::AudioStreamPlayer>("Audio_Cursor")->playing());
  // Half a second outlasts the 0.33 s focus, so the pointer leaves a rabbit whose focus animation
  // has ended.
  frames(30);
  point_away();
  frames(1);
  EXPECT_EQ(bunny->sprite()->animation(), "de_focus_right");
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
}

TEST_F(RabbitTest, AfterAHoleJumpItIsHiddenAndDeafUntilUndoRestoresIt) {
  point_at(start);
  frames(20);
  bunny->hole_jumping = true;
  bunny->jump_hole(2);
  EXPECT_EQ(bunny->sprite()->animation(), "jump_hole_right");
  ASSERT_TRUE(run_until_idle());
  const engine::Vec2 hole{start.x + 64, start.y};
  EXPECT_EQ(bunny->position, hole);
  EXPECT_FALSE(bunny->visible());
  EXPECT_FALSE(bunny->hover_sensitive());
  EXPECT_FALSE(bunny->hole_jumping);
  EXPECT_EQ(bunny->sprite()->z_index, 3);
  // The pointer goes to where the hidden rabbit now is. The last animation name must stay, as a
  // focus here would mean that the hover still reacts.
  point_at(hole);
  frames(10);
  EXPECT_EQ(bunny->sprite()->animation(), "jump_hole_right");

  // Undo: stop travel, show, place, restore.
  point_away();
  bunny->move = false;
  bunny->slide = false;
  bunny->show();
  bunny->position = start;
  // Called after the rabbit is shown and back on its cell. This brings back the idle look and the
  // hover, which the pointer check below then proves with a real focus.
  bunny->cursor_feel_restore();
  EXPECT_TRUE(bunny->visible());
  EXPECT_TRUE(bunny->hover_sensitive());
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
  point_at(start);
  frames(1);
  EXPECT_EQ(bunny->sprite()->animation(), "focus_right");
}

// Both calls come in the same step, before any travel. The goal is counted from the position and
// not from the first goal, so the rabbit lands 32 px away and not 64. Only one sound plays because
// the first jump never reaches frame 3.
TEST_F(RabbitTest, HoleJumpCalledRightAfterAJumpReplacesItWithTheSameGoal) {
  bunny->jumping = true;
  bunny->jump(1);
  bunny->hole_jumping = true;
  bunny->jump_hole(1);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->position, (engine::Vec2{start.x + 32, start.y}));
  EXPECT_FALSE(bunny->visible());
  EXPECT_EQ(playing_count(*bunny, "Audio_Jump_"), 1);
}

TEST_F(RabbitTest, AJumpCutShortByUndoIsNeverReissuedByALaterPointerLeaving) {
  for (bool hole : {false, true}) {
    SCOPED_TRACE(hole);
    (hole ? bunny->hole_jumping : bunny->jumping) = true;
    hole ? bunny->jump_hole(1) : bunny->jump(1);
    // Two steps are 0.03 s, well before frame 3 at 0.2 s, so nothing has moved or sounded yet.
    frames(2);
    // Undo in the wind-up, with the jump's flag still set.
    bunny->move = false;
    bunny->slide = false;
    bunny->position = start;
    bunny->cursor_feel_restore();
    // A pointer leaving is what makes a jump under way be called again. With the flag still set, a
    // full hover and leave must now end in idle and not in a new jump.
    point_at(start);
    frames(20);
    point_away();
    ASSERT_TRUE(run_until_idle());
    EXPECT_EQ(bunny->position, start);
    EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
    EXPECT_TRUE(bunny->visible());
    // Cleared by hand so that the second pass starts with only the flag of its own kind.
    bunny->jumping = bunny->hole_jumping = false;
  }
}

// The pointer resting on the rabbit leaves as the jump switches hover off; the jump under
// way is called again in its own kind, also when a flag of the other kind is left over.
struct Reissue {
  const char* name;
  // Both may be set at once, so the flags alone cannot tell which jump is under way. The cases
  // with a stale flag cover that.
  bool jumping, hole_jumping;  // the flags set before the call
  bool hole_call;              // jump_hole() rather than jump()
};
void PrintTo(const Reissue& c, std::ostream* os) { *os << c.name; }

// Inherits the rabbit and its start cell from RabbitTest and adds the case as a parameter.
class ReissueTest : public RabbitTest, public ::testing::WithParamInterface<Reissue> {};

TEST_P(ReissueTest, TheJumpUnderWayIsCalledAgainInItsOwnKind) {
  const Reissue c = GetParam();
  point_at(start);
  // Twenty steps let the focus run, so the pointer's area is inside the rabbit when the jump
  // switches the hover off.
  frames(20);
  bunny->jumping = c.jumping;
  bunny->hole_jumping = c.hole_jumping;
  c.hole_call ? bunny->jump_hole(2) : bunny->jump(2);
  const std::string kind = c.hole_call ? "jump_hole_right" : "jump_right";
  frames(2);  // the pointer's area has left
  EXPECT_EQ(bunny->sprite()->animation(), kind);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->position, (engine::Vec2{start.x + 64, start.y}));
  // Only the hole jump ends hidden, so visibility shows which kind really finished, beyond the
  // animation name.
  EXPECT_EQ(bunny->visible(), !c.hole_call);
  // The repeated call comes during the wind-up, before frame 3 has started a sound, so the whole
  // jump is heard once.
  EXPECT_EQ(playing_count(*bunny, "Audio_Jump_"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ReissueTest,
    ::testing::Values(Reissue{"jump", true, false, false}, Reissue{"hole_jump", false, true, true},
                      Reissue{"hole_jump_with_a_stale_jumping_flag", true, true, true},
                      Reissue{"jump_with_a_stale_hole_flag", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Undo and restart stop every piece; a jump of either kind cut short in its wind-up is
// over for good: no travel, no hiding, the standing look at the standing order.
TEST_F(RabbitTest, StopTravelEndsAJumpOfEitherKindInProgress) {
  // Unlike the undo by hand above, stop_travel() clears both flags itself, so the second pass
  // needs no reset.
  for (bool hole : {false, true}) {
    SCOPED_TRACE(hole);
    (hole ? bunny->hole_jumping : bunny->jumping) = true;
    hole ? bunny->jump_hole(2) : bunny->jump(2);
    frames(2);
    bunny->stop_travel();
    EXPECT_FALSE(bunny->jumping);
    EXPECT_FALSE(bunny->hole_jumping);
    EXPECT_EQ(bunny->sprite()->z_index, 3);
    EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
    // Runs on after the stop to show that nothing left from the jump, such as a late travel or the
    // hiding at a hole, still takes effect.
    ASSERT_TRUE(run_until_idle());
    EXPECT_EQ(bunny->position, start);
    EXPECT_TRUE(bunny->visible());
  }
}

TEST_F(RabbitTest, CryWithThePointerOverEndsOnTheCryLook) {
  point_at(start);
  frames(20);
  bunny->cry();
  EXPECT_FALSE(bunny->hover_sensitive());
  EXPECT_EQ(bunny->sprite()->animation(), "cry_right");
  // Switching the hover off makes the pointer's area leave, and that plays de-focus over the cry.
  // The end of de-focus must pick the look from the crying state, or the rabbit would fall back to
  // idle.
  frames(1);  // the pointer's area leaves the switched-off shape
  EXPECT_EQ(bunny->sprite()->animation(), "de_focus_right");
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->sprite()->animation(), "cry_right");
  EXPECT_TRUE(bunny->crying);
}

TEST_F(RabbitTest, ACryingRabbitJumpsAndLandsCryingButSensitive) {
  bunny->cry();
  bunny->jumping = true;
  bunny->jump(1);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->sprite()->animation(), "cry_right");
  // The cry had switched the hover off and the landing switches it on again, while the crying
  // state lasts until cursor_feel_restore().
  EXPECT_TRUE(bunny->hover_sensitive());
  bunny->cursor_feel_restore();
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
  EXPECT_FALSE(bunny->crying);
}

TEST_F(RabbitTest, WritingTheFacingShowsNothingUntilRedraw) {
  // Idle loops at 5 fps, so ten steps contain no change of look unless the write itself caused
  // one.
  bunny->direction = "up";
  frames(10);
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
  bunny->redraw();
  EXPECT_EQ(bunny->sprite()->animation(), "idle_up");
}

TEST_F(RabbitTest, RideWaitsThenTravelsKeepingFacingAndStaysInsensitive) {
  const engine::Vec2 goal{start.x, start.y + 32};
  bunny->slide_start("down", goal);
  EXPECT_FALSE(bunny->hover_sensitive());
  EXPECT_TRUE(bunny->is_busy());
  // 0.3 s is 18 steps. The slide flag is already on after the last of them, but the first movement
  // comes with the next step.
  seconds(0.3);
  EXPECT_EQ(bunny->position, start);
  EXPECT_TRUE(bunny->slide);
  frames(1);
  EXPECT_GT(bunny->position.y, start.y);
  ASSERT_TRUE(run_until_idle());
  // One frame from SetUp, 0.3 s of delay and 32 px at 100 px/s make 0.62 s plus a frame. The
  // tolerance covers rounding to whole steps.
  EXPECT_NEAR(tree.time(), 0.62 + FRAME, 2 * FRAME);
  EXPECT_EQ(bunny->position, goal);
  EXPECT_EQ(bunny->direction, "right");
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
  EXPECT_FALSE(bunny->hover_sensitive());
  // The ride's end does not give the hover back, so the pointer on the landing cell must not start
  // a focus.
  point_at(goal);
  frames(5);
  EXPECT_EQ(bunny->sprite()->animation(), "idle_right");
}

TEST_F(RabbitTest, ASecondRideBeforeTheFirstStartsReplacesDirectionAndGoal) {
  bunny->slide_start("down", {start.x, start.y + 32});
  // Five steps fall well inside the 18-step delay, so the second call finds the first ride still
  // waiting. The landing cell shows that the downward ride never ran.
  frames(5);
  bunny->slide_start("left", {start.x - 32, start.y});
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->position, (engine::Vec2{start.x - 32, start.y}));
}

TEST_F(RabbitTest, StoppingTravelDuringTheRideDelayDoesNotCancelTheStart) {
  bunny->slide_start("down", {start.x, start.y + 32});
  frames(5);
  // During the delay the slide flag is still off, so this write changes nothing. The ride sets the
  // flag itself when the delay ends, so clearing it cannot call the ride off.
  bunny->slide = false;
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->position, (engine::Vec2{start.x, start.y + 32}));
}

TEST_F(RabbitTest, StopTravelAlsoCancelsARideStillWaitingToStart) {
  bunny->slide_start("down", {start.x, start.y + 32});
  frames(5);
  bunny->stop_travel();
  EXPECT_FALSE(bunny->is_busy());
  ASSERT_TRUE(run_until_idle());
  // With the ride cancelled, run_until_idle() can return after a single step. Another half second
  // passes the 0.3 s mark, where a ride that was still waiting would have started.
  seconds(0.5);
  EXPECT_EQ(bunny->position, start);
  EXPECT_FALSE(bunny->slide);
}

TEST_F(RabbitTest, TheGroupCryReachesRabbitsButNotSquirrels) {
  auto* squirrel = place(burrow::pieces::make_squirell("Squirell_1", {400, 400}, "left"));
  frames(1);
  // The cast to a reference throws if a member of the group is not a rabbit, so a squirrel in the
  // group would fail the test here.
  tree.call_group("rabbit", [](engine::Node& n) { dynamic_cast<rabbit&>(n).cry(); });
  EXPECT_EQ(bunny->sprite()->animation(), "cry_right");
  EXPECT_EQ(squirrel->sprite()->animation(), "idle_left");
  EXPECT_TRUE(squirrel->hover_sensitive());
}

}  // namespace
}  // namespace piece_test

// The snow world's additions: snowed-in rabbits, freeing, and the ice slide that the snow
// rabbit and the squirrel share.
#include <functional>

#include "CODE/pieces/rabbit_snow.h"
#include "CODE/pieces/squirell.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using burrow::pieces::make_rabbit_snow;
using burrow::pieces::rabbit_snow;

class SnowRabbitTest : public PieceFixture {
 protected:
  const engine::Vec2 start{208, 176};
  rabbit_snow* bunny = nullptr;
  void SetUp() override {
    bunny = place(make_rabbit_snow("Rabbit_2", start, "left", true));
    frames(1);
  }
};

TEST_F(SnowRabbitTest, SnowedInItShowsTheSnowLookAndIgnoresThePointer) {
  EXPECT_EQ(bunny->sprite()->animation(), "snow_idle_left");
  point_at(start);
  frames(5);
  point_away();
  frames(5);
  EXPECT_EQ(bunny->sprite()->animation(), "snow_idle_left");
  EXPECT_FALSE(bunny->get<engine::AudioStreamPlayer>("Audio_Cursor")->playing());
}

TEST_F(SnowRabbitTest, CryShowsOverTheSnowAndRestoreBringsTheSnowLookBack) {
  bunny->cry();
  EXPECT_EQ(bunny->sprite()->animation(), "cry_left");
  bunny->cursor_feel_restore();
  EXPECT_EQ(bunny->sprite()->animation(), "snow_idle_left");
  EXPECT_TRUE(bunny->hover_sensitive());
}

// The level's record decides the snow: the piece is free as soon as it is told, and the
// animation only shows it.
TEST_F(SnowRabbitTest, FreeingFreesAtOnceAndReturnsIdleAndHoverOnlyAtTheAnimationsEnd) {
  bunny->snow_free();
  EXPECT_FALSE(bunny->snow);
  EXPECT_EQ(bunny->sprite()->animation(), "snow_free_left");
  EXPECT_EQ(playing_count(*bunny, "Audio_snow_free_"), 1);
  EXPECT_FALSE(bunny->hover_sensitive());
  ASSERT_TRUE(run_until_idle());
  EXPECT_TRUE(bunny->hover_sensitive());
  EXPECT_EQ(bunny->sprite()->animation(), "idle_left");
  point_at(start);
  frames(1);
  EXPECT_EQ(bunny->sprite()->animation(), "focus_left");
}

TEST_F(SnowRabbitTest, FreeingSaysSoAtItsStartAndAtItsEnd) {
  ::testing::internal::CaptureStdout();
  bunny->snow_free();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "закончили snow_free\n");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "вернули чувствительность\n");
}

// Whatever ends a freeing early, the look is the piece's state and the hover matches it:
// a redraw shows it free; a cry keeps it crying and deaf; the snow written back (an undo)
// shows it snowed in again.
TEST_F(SnowRabbitTest, AFreeingCutShortEndsOnTheLookOfThePiecesState) {
  struct Cut {
    const char* what;
    std::function<void(rabbit_snow&)> cut;
    const char* look;
    bool snow, sensitive;
  };
  const Cut cuts[] = {
      {"redraw", [](rabbit_snow& r) { r.redraw(); }, "idle_left", false, true},
      {"cry", [](rabbit_snow& r) { r.cry(); }, "cry_left", false, false},
      {"snow written back", [](rabbit_snow& r) { r.snow = true; r.cursor_feel_restore(); }, "snow_idle_left", true, true},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    bunny->snow = true;
    bunny->cursor_feel_restore();
    bunny->snow_free();
    frames(2);
    c.cut(*bunny);
    ASSERT_TRUE(run_until_idle());
    EXPECT_EQ(bunny->snow, c.snow);
    EXPECT_EQ(bunny->sprite()->animation(), c.look);
    EXPECT_EQ(bunny->hover_sensitive(), c.sensitive);
  }
}

TEST_F(SnowRabbitTest, AFreeingWhileCryingEndsCryingAndDeaf) {
  bunny->cry();
  bunny->snow_free();
  ASSERT_TRUE(run_until_idle());
  EXPECT_FALSE(bunny->snow);
  EXPECT_EQ(bunny->sprite()->animation(), "cry_left");
  EXPECT_FALSE(bunny->hover_sensitive());
}

TEST_F(SnowRabbitTest, WritingSnowShowsNothingUntilRedraw) {
  bunny->snow = false;
  frames(3);
  EXPECT_EQ(bunny->sprite()->animation(), "snow_idle_left");
  bunny->redraw();
  EXPECT_EQ(bunny->sprite()->animation(), "idle_left");
}

TEST_F(SnowRabbitTest, OnARollingLogItRidesWithTheDelayAndKeepsFacingAndSnow) {
  const engine::Vec2 goal{start.x, start.y - 32};
  bunny->wood_slide("up", goal);
  EXPECT_FALSE(bunny->hover_sensitive());
  seconds(0.3);
  EXPECT_EQ(bunny->position, start);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(bunny->position, goal);
  EXPECT_EQ(bunny->direction, "left");
  EXPECT_TRUE(bunny->snow);
}

// A rolling log's ride, whether the level calls it wood_slide or reaches the snow rabbit as
// a rabbit: after the delay it ends any jump travel still under way and slides.
TEST_F(SnowRabbitTest, ItsRideThroughEitherNameEndsAJumpTravelWhenItStarts) {
  for (bool as_rabbit : {false, true}) {
    SCOPED_TRACE(as_rabbit);
    const engine::Vec2 goal{bunny->position.x, bunny->position.y - 32};
    if (as_rabbit) {
      static_cast<burrow::pieces::rabbit&>(*bunny).slide_start("up", goal);
    } else {
      bunny->wood_slide("up", goal);
    }
    seconds(0.3 - FRAME);
    bunny->move = true;  // a jump travel still under way
    frames(1);
    EXPECT_FALSE(bunny->move);
    EXPECT_TRUE(bunny->slide);
    ASSERT_TRUE(run_until_idle());
    EXPECT_EQ(bunny->position, goal);
  }
}

// The ice slide of both snow-world movers: at once, along the facing, 50 * (count + 1).
struct IceCase {
  const char* piece;
  int count;
  float speed;
};
void PrintTo(const IceCase& c, std::ostream* os) { *os << c.piece; }

class IceSlideTest : public PieceFixture, public ::testing::WithParamInterface<IceCase> {};

TEST_P(IceSlideTest, StartsAtOnceAlongTheFacingAtItsCountsSpeedAndStopsOnTheGoal) {
  const IceCase c = GetParam();
  const engine::Vec2 start{100, 200};
  const engine::Vec2 goal{start.x, start.y + 96};
  burrow::pieces::JumpingPiece* piece = nullptr;
  std::function<void()> slide;
  if (std::string(c.piece) == "rabbit_snow") {
    auto* bunny = place(make_rabbit_snow("Rabbit_1", start, "down", false));
    piece = bunny;
    slide = [=] { bunny->slide_start(c.count, goal); };
  } else {
    auto* squirrel = place(burrow::pieces::make_squirell("Squirell_1", start, "down"));
    piece = squirrel;
    slide = [=] { squirrel->snow_slide(c.count, goal); };
  }
  frames(1);
  piece->move = true;  // a jump travel still under way ends
  slide();
  EXPECT_FALSE(piece->move);
  EXPECT_TRUE(piece->slide);
  EXPECT_FLOAT_EQ(piece->speed, c.speed);
  EXPECT_EQ(piece->slide_direction, "down");
  EXPECT_FALSE(piece->hover_sensitive());
  frames(1);
  EXPECT_FLOAT_EQ(piece->position.y, start.y + c.speed / 60.0f);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(piece->position, goal);
  EXPECT_FALSE(piece->hover_sensitive());
}

INSTANTIATE_TEST_SUITE_P(Counts, IceSlideTest,
                         ::testing::Values(IceCase{"rabbit_snow", 1, 100}, IceCase{"rabbit_snow", 2, 150},
                                           IceCase{"rabbit_snow", 3, 200}, IceCase{"squirell", 1, 100},
                                           IceCase{"squirell", 3, 200}),
                         [](const auto& info) {
                           return std::string(info.param.piece) + "_" + std::to_string(info.param.count);
                         });

// The squirrel names its ride when it is called and says "SLIDE" in every frame it slides
// (not while a ride waits out its delay), on a ride and on ice alike.
TEST_F(PieceFixture, ASquirrelSaysSlideInEveryFrameOfItsSlides) {
  const engine::Vec2 start{64, 64};
  auto* squirrel = place(burrow::pieces::make_squirell("Squirell_1", start, "down"));
  frames(1);
  auto slid_frames = [&] {
    const std::string out = ::testing::internal::GetCapturedStdout();
    int lines = 0;
    for (std::size_t at = 0; (at = out.find("SLIDE\n", at)) != std::string::npos; at += 6) ++lines;
    EXPECT_EQ(out.size(), 6u * lines) << out;
    return lines;
  };
  ::testing::internal::CaptureStdout();
  squirrel->slide_start("right", {start.x + 32, start.y});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "slide start squirell\n");
  ::testing::internal::CaptureStdout();
  seconds(0.3 - FRAME);
  EXPECT_EQ(slid_frames(), 0);
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(run_until_idle());
  const int ride = slid_frames();
  EXPECT_GE(ride, 19);  // 32 px at 100 px/s, 60 frames a second, with the landing frame
  EXPECT_LE(ride, 21);
  ::testing::internal::CaptureStdout();
  squirrel->snow_slide(3, {squirrel->position.x, squirrel->position.y + 64});
  ASSERT_TRUE(run_until_idle());
  EXPECT_GE(slid_frames(), 19);  // 64 px at 200 px/s
}

TEST_F(PieceFixture, ASquirrelThatRodeIgnoresThePointerUntilItsNextJumpEnds) {
  const engine::Vec2 start{64, 64};
  auto* squirrel = place(burrow::pieces::make_squirell("Squirell_1", start, "right"));
  frames(1);
  squirrel->slide_start("down", {start.x, start.y + 32});
  ASSERT_TRUE(run_until_idle());
  // Undo puts it back; nothing gives its hover back but a jump's end.
  squirrel->move = false;
  squirrel->slide = false;
  squirrel->position = start;
  point_at(start);
  frames(5);
  EXPECT_EQ(squirrel->sprite()->animation(), "idle_right");
  point_away();
  squirrel->jumping = true;
  squirrel->jump(1);
  ASSERT_TRUE(run_until_idle());
  EXPECT_TRUE(squirrel->hover_sensitive());
}

}  // namespace
}  // namespace piece_test

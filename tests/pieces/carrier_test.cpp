// Carriers: lily pads (swim rings and platforms alike) and logs, and riders moving with them.
#include <functional>
#include <string>

#include "CODE/pieces/lily.h"
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/rabbit_snow.h"
#include "CODE/pieces/squirell.h"
#include "CODE/pieces/wood_horisontal.h"
#include "CODE/pieces/wood_vertical.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using namespace burrow::pieces;

// A carrier of each kind and a rider of each kind, both told to go right in one frame.
struct Carry {
  const char* name;
  // Places the carrier at the first vector and hands back, through the two references, its node
  // and a closure that starts the trip to the second vector. Placing and starting stay apart so
  // the test can build both pieces before it launches either.
  std::function<void(PieceFixture&, engine::Vec2, engine::Vec2, engine::Node2D*&, std::function<void()>&)> carrier;
  std::function<void(PieceFixture&, engine::Vec2, engine::Vec2, engine::Node2D*&, std::function<void()>&)> rider;
};
void PrintTo(const Carry& c, std::ostream* os) { *os << c.name; }

// The extra look parameter does not fit the signature in Carry, so the table wraps this helper in
// lambdas, while log_carrier fits as it stands and is listed directly.
void lily_carrier(PieceFixture& f, engine::Vec2 at, engine::Vec2 goal, engine::Node2D*& node,
                  std::function<void()>& go, CarrierLook look) {
  auto* pad = f.place(make_lily("Lily_1", at, look));
  node = pad;
  // The closure runs after this function has returned, so it copies the pointer and the goal;
  // capturing them by reference would leave it reading dead locals.
  go = [=] { pad->slide("right", goal); };
}
void log_carrier(PieceFixture& f, engine::Vec2 at, engine::Vec2 goal, engine::Node2D*& node,
                 std::function<void()>& go) {
  // The log has to be vertical: every trip in the table goes right, and a horizontal log told to
  // go sideways stays where it is, as RollTest checks.
  auto* log = f.place(make_wood_log("Wood_1", at, WoodAxis::vertical, 2));
  node = log;
  go = [=] { log->roll("right", goal); };
}

const Carry CARRIES[] = {
    {"rabbit_on_lily",
     [](auto& f, auto at, auto goal, auto& n, auto& go) { lily_carrier(f, at, goal, n, go, CarrierLook::lily); },
     [](auto& f, auto at, auto goal, auto& n, auto& go) {
       auto* r = f.place(make_rabbit("Rabbit_1", at, "up"));
       n = r;
       go = [=] { r->slide_start("right", goal); };
     }},
    {"moon_rabbit_on_platform",
     [](auto& f, auto at, auto goal, auto& n, auto& go) { lily_carrier(f, at, goal, n, go, CarrierLook::platform); },
     [](auto& f, auto at, auto goal, auto& n, auto& go) {
       auto* r = f.place(make_rabbit("Rabbit_1", at, "down", RabbitLook::moon));
       n = r;
       go = [=] { r->slide_start("right", goal); };
     }},
    {"squirrel_on_swim_ring",
     [](auto& f, auto at, auto goal, auto& n, auto& go) { lily_carrier(f, at, goal, n, go, CarrierLook::swim_ring); },
     [](auto& f, auto at, auto goal, auto& n, auto& go) {
       auto* s = f.place(make_squirell("Squirell_1", at, "up"));
       n = s;
       go = [=] { s->slide_start("right", goal); };
     }},
    {"snow_rabbit_on_log", log_carrier,
     [](auto& f, auto at, auto goal, auto& n, auto& go) {
       auto* r = f.place(make_rabbit_snow("Rabbit_1", at, "up", false));
       n = r;
       // The snow rabbit rides through wood_slide where the other riders use slide_start; the
       // closure hides that difference from the test.
       go = [=] { r->wood_slide("right", goal); };
     }},
};

class CarryTest : public PieceFixture, public ::testing::WithParamInterface<Carry> {};

// Compares the two positions after every frame, not just at the end, so a rider that starts a
// frame late or moves at another speed fails on the first frame they differ.
TEST_P(CarryTest, CarrierAndRiderStandStillTogetherThenTravelTogether) {
  const engine::Vec2 at{160, 160};
  const engine::Vec2 goal{192, 160};
  engine::Node2D* carrier = nullptr;
  engine::Node2D* rider = nullptr;
  std::function<void()> carry, ride;
  GetParam().carrier(*this, at, goal, carrier, carry);
  GetParam().rider(*this, at, goal, rider, ride);
  auto* lily_sound = static_cast<engine::AudioStreamPlayer*>(level->add_child(make_lily_sound()));
  give_sounds(*level);
  frames(1);
  const double called = tree.time();
  ride();  // riders first, in the same frame
  carry();
  // Doubles as the "not there yet" flag. If the pair never settles within the 90 frames it stays
  // -1, and the EXPECT_NEAR below fails instead of the loop running on.
  double arrived = -1;
  for (int i = 0; i < 90 && arrived < 0; ++i) {
    frames(1);
    ASSERT_EQ(rider->position, carrier->position) << "frame " << i;
    // Both pieces must hold still for the first 0.3 s. The small slack leaves out a frame that
    // falls on 0.3 s but is rounded just below it.
    if (tree.time() - called < 0.3 - 1e-6) {
      ASSERT_EQ(carrier->position, at);
    }
    // Reaching the goal is not enough: both pieces must also have finished their work, so the time
    // taken covers the whole ride.
    if (carrier->position == goal && !carrier->is_busy() && !rider->is_busy()) arrived = tree.time();
  }
  // 0.3 s of waiting plus 0.32 s for the 32 pixels from x 160 to 192 gives 0.62 s, with two frames
  // of tolerance for starting and landing on frame boundaries.
  EXPECT_NEAR(arrived - called, 0.62, 2 * FRAME + 1e-6);
  // Pads of all three looks are lily objects and must have started the shared sound; the log is
  // not one and must have left it silent.
  const bool floats = dynamic_cast<lily*>(carrier) != nullptr;
  EXPECT_EQ(lily_sound->playing(), floats);
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarryTest, ::testing::ValuesIn(CARRIES),
                         [](const auto& info) { return std::string(info.param.name); });

// Every rider kind: a ride toward a direction and a goal.
struct Rider {
  const char* name;
  std::function<JumpingPiece*(PieceFixture&, engine::Vec2)> make;
  // Casts to the concrete class without a check, so make and ride in one table entry must name the
  // same kind of piece.
  std::function<void(JumpingPiece&, const std::string&, engine::Vec2)> ride;
};
void PrintTo(const Rider& c, std::ostream* os) { *os << c.name; }

const Rider RIDERS[] = {
    {"rabbit", [](auto& f, auto at) -> JumpingPiece* { return f.place(make_rabbit("Rabbit_1", at, "up")); },
     [](auto& p, const auto& d, auto goal) { static_cast<rabbit&>(p).slide_start(d, goal); }},
    {"rabbit_moon",
     [](auto& f, auto at) -> JumpingPiece* { return f.place(make_rabbit("Rabbit_1", at, "up", RabbitLook::moon)); },
     [](auto& p, const auto& d, auto goal) { static_cast<rabbit&>(p).slide_start(d, goal); }},
    {"squirell", [](auto& f, auto at) -> JumpingPiece* { return f.place(make_squirell("Squirell_1", at, "up")); },
     [](auto& p, const auto& d, auto goal) { static_cast<squirell&>(p).slide_start(d, goal); }},
    {"rabbit_snow",
     [](auto& f, auto at) -> JumpingPiece* { return f.place(make_rabbit_snow("Rabbit_1", at, "up", false)); },
     [](auto& p, const auto& d, auto goal) { static_cast<rabbit_snow&>(p).wood_slide(d, goal); }},
};

class RiderTest : public PieceFixture, public ::testing::WithParamInterface<Rider> {};

// A belt carries the rider down and, in the same step, a platform carries it right: the
// second ride replaces the first, and the rider ends on the cell it is recorded on.
TEST_P(RiderTest, CarriedTwiceInOneTurnItEndsOnTheSecondGoal) {
  const engine::Vec2 at{160, 160};
  JumpingPiece* piece = GetParam().make(*this, at);
  frames(1);
  GetParam().ride(*piece, "down", {at.x, at.y + 32});
  // Two frames are far less than the 0.3 s wait, so the first ride is still pending when the
  // second call arrives.
  frames(2);
  // The second ride is told only "right", yet from {160, 160} it must finish on {192, 192}. The 32
  // pixels down can come only from the goal, so landing has to put the piece on the goal in both
  // axes.
  const engine::Vec2 recorded{at.x + 32, at.y + 32};
  GetParam().ride(*piece, "right", recorded);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(piece->position, recorded);
}

// A word that names no direction ends the travel at once where the piece stands.
TEST_P(RiderTest, ARideTowardAnUnknownWordEndsWhereItStands) {
  const engine::Vec2 at{160, 160};
  JumpingPiece* piece = GetParam().make(*this, at);
  frames(1);
  GetParam().ride(*piece, "sideways", {at.x + 32, at.y});
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(piece->position, at);
  // The flag has to drop as well: a piece left marked as sliding would still count as under way
  // though it stands still.
  EXPECT_FALSE(piece->slide);
}

INSTANTIATE_TEST_SUITE_P(Riders, RiderTest, ::testing::ValuesIn(RIDERS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceFixture, ACarryTowardAnUnknownWordEndsWhereItStands) {
  auto* pad = place(make_lily("Lily_1", {48, 48}));
  frames(1);
  pad->slide("sideways", {80, 48});
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(pad->position, (engine::Vec2{48, 48}));
  // Carriers keep their travel state in move, where riders use slide.
  EXPECT_FALSE(pad->move);
}

TEST_F(PieceFixture, LilySoundIsTheGrandparentsAtAPitchNearOne) {
  auto* pad = place(make_lily("Lily_1", {48, 48}));
  auto* sound = static_cast<engine::AudioStreamPlayer*>(level->add_child(make_lily_sound()));
  give_sounds(*level);
  frames(1);
  pad->slide("down", {48, 80});
  seconds(0.3);
  // After 0.3 s the 0.32 s trip still lies ahead, so the pad must count as moving here.
  EXPECT_TRUE(pad->move);
  EXPECT_TRUE(sound->playing());
  // The pitch is checked as a range because no single value is promised.
  EXPECT_GE(sound->pitch_scale, 0.9);
  EXPECT_LE(sound->pitch_scale, 1.1);
}

// Every carrier look plays the shared sound of its grandparent, not a player of that name
// standing beside it.
TEST_F(PieceFixture, EveryCarrierPlaysTheSoundOnItsGrandparentNotOneBesideIt) {
  const CarrierLook looks[] = {CarrierLook::lily, CarrierLook::swim_ring, CarrierLook::platform};
  auto* shared = static_cast<engine::AudioStreamPlayer*>(level->add_child(make_lily_sound()));
  // A decoy built by the same function but placed among the pieces, as a sibling of the carriers.
  // A lookup starting from the parent instead of the grandparent would play this one.
  auto* beside = static_cast<engine::AudioStreamPlayer*>(pieces->add_child(make_lily_sound()));
  give_sounds(*level);
  for (CarrierLook look : looks) {
    SCOPED_TRACE(carrier_sheet(look));
    // Silences what the previous look started, so that each pass has to start the sound itself.
    shared->stop();
    auto* carrier = place(make_lily("Carrier_" + carrier_sheet(look), {48, 48}, look));
    frames(1);
    carrier->slide("down", {48, 80});
    seconds(0.3);
    EXPECT_TRUE(carrier->move);
    EXPECT_TRUE(shared->playing());
    EXPECT_FALSE(beside->playing());
  }
}

// No sound player is added to the level here, so the carry must cope with finding none and still
// reach its goal.
TEST_F(PieceFixture, ACarrierWithoutTheSharedSoundStillCarries) {
  auto* pad = place(make_lily("Lily_1", {48, 48}));
  frames(1);
  pad->slide("down", {48, 80});
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(pad->position, (engine::Vec2{48, 80}));
}

TEST_F(PieceFixture, StoppingACarrierHaltsItWhereItIs) {
  auto* pad = place(make_lily("Lily_1", {48, 48}));
  frames(1);
  pad->slide("right", {80, 48});
  seconds(0.3);
  // Five frames past the wait, the pad is partway to x 80, so the stop below interrupts a real
  // trip and not the pause before it.
  frames(5);
  pad->move = false;
  const engine::Vec2 halted = pad->position;
  pad->position = {48, 48};  // undo places it on its recorded cell
  frames(10);
  EXPECT_EQ(pad->position, (engine::Vec2{48, 48}));
  // Guards the test itself: had the pad not left its start before the stop, the check above would
  // pass without proving anything.
  EXPECT_NE(halted, pad->position);
}

TEST_F(PieceFixture, StopTravelCancelsACarryOrRollStillWaitingToStart) {
  auto* pad = place(make_lily("Lily_1", {48, 48}));
  WoodLog* log = place(make_wood_log("Wood_1", {112, 48}, WoodAxis::vertical, 2));
  frames(1);
  pad->slide("down", {48, 80});
  log->roll("right", {144, 48});
  frames(5);
  pad->stop_travel();
  log->stop_travel();
  ASSERT_TRUE(run_until_idle());
  // Waits past the moment the trips would have begun. A start that survived stop_travel would have
  // carried both pieces well off their cells by now, even if they had looked idle just before.
  seconds(0.5);
  EXPECT_EQ(pad->position, (engine::Vec2{48, 48}));
  EXPECT_EQ(log->position, (engine::Vec2{112, 48}));
  EXPECT_EQ(log->animation(), "default");
}

struct Roll {
  const char* name;
  WoodAxis axis;
  const char* direction;
  // Held apart from direction because a log told to go along its own length is expected to stay,
  // giving a step of {0, 0}.
  engine::Vec2 step;  // where it ends up, relative to its start
};
void PrintTo(const Roll& c, std::ostream* os) { *os << c.name; }

class RollTest : public PieceFixture, public ::testing::WithParamInterface<Roll> {};

TEST_P(RollTest, WaitsThenRollsOnlyAlongItsAxisAndRestsOnDefault) {
  const Roll r = GetParam();
  const engine::Vec2 start{96, 96};
  // value() throws on a word that names no direction, so each row of the table needs a real one.
  const engine::Vec2 unit = direction_vector(r.direction).value();
  WoodLog* log = place(make_wood_log("Wood_1", start, r.axis, 3));
  frames(1);
  EXPECT_EQ(log->animation(), "default");
  // The goal is one cell along the told direction even when the log cannot go there: the vertical
  // log told "up" gets {96, 64} and must still rest on {96, 96}.
  log->roll(r.direction, start + unit * 32.0f);
  seconds(0.3);
  // The wait is over but the log has not moved yet. These checks cover the rows that stay put too,
  // so a log told to go along its length still plays its roll and sound.
  EXPECT_EQ(log->animation(), "roll");
  EXPECT_EQ(log->position, start);
  auto* sound = log->get<engine::AudioStreamPlayer>("Audio_roll");
  EXPECT_TRUE(sound->playing());
  EXPECT_GE(sound->pitch_scale, 0.8);
  EXPECT_LE(sound->pitch_scale, 1.0);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(log->position, start + r.step);
  EXPECT_EQ(log->animation(), "default");
}

INSTANTIATE_TEST_SUITE_P(
    Logs, RollTest,
    ::testing::Values(Roll{"horisontal_down", WoodAxis::horizontal, "down", {0, 32}},
                      Roll{"horisontal_up", WoodAxis::horizontal, "up", {0, -32}},
                      Roll{"vertical_left", WoodAxis::vertical, "left", {-32, 0}},
                      Roll{"vertical_right", WoodAxis::vertical, "right", {32, 0}},
                      Roll{"vertical_told_up_stays", WoodAxis::vertical, "up", {0, 0}},
                      Roll{"horisontal_told_left_stays", WoodAxis::horizontal, "left", {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceFixture, LogClassFollowsItsAxisAndItsLengthPicksTheSheet) {
  auto vertical = make_wood_log("Wood_1", {0, 0}, WoodAxis::vertical, 2);
  auto horizontal = make_wood_log("Wood_2", {0, 0}, WoodAxis::horizontal, 4);
  EXPECT_NE(dynamic_cast<wood_vertical*>(vertical.get()), nullptr);
  EXPECT_NE(dynamic_cast<wood_horisontal*>(horizontal.get()), nullptr);
  // The two-cell sheet has the bare axis name, while the four-cell one adds its length as a
  // suffix.
  EXPECT_EQ(log_sheet(WoodAxis::vertical, 2), "wood_vertical");
  EXPECT_EQ(log_sheet(WoodAxis::horizontal, 4), "wood_horisontal_4");
}

}  // namespace
}  // namespace piece_test

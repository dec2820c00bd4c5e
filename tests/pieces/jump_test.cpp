// The jump every rabbit kind and the squirrel share: wind-up, frame-3 start, 0.32 s travel,
// the sound and hop with the travel, and the jump that survives areas leaving it.
#include <functional>
#include <string>

#include "CODE/pieces/lily.h"
#include "CODE/pieces/rabbit.h"
#include "CODE/pieces/rabbit_snow.h"
#include "CODE/pieces/squirell.h"
#include "piece_fixture.h"

namespace piece_test {
namespace {

using burrow::pieces::JumpingPiece;

// The std::function lets factories with different argument lists be called alike, with a position
// and a facing. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct Jumper {
  const char* name;
  std::function<std::unique_ptr<JumpingPiece>(engine::Vec2, std::string)> make;
};
// GoogleTest finds this by argument-dependent lookup. Without it a failing case would show the
// parameter as raw bytes.
void PrintTo(const Jumper& c, std::ostream* os) { *os << c.name; }

const Jumper JUMPERS[] = {
    {"rabbit", [](engine::Vec2 p, std::string d) { return burrow::pieces::make_rabbit("Rabbit_1", p, d); }},
    {"rabbit_moon",
     [](engine::Vec2 p, std::string d) {
       return burrow::pieces::make_rabbit("Rabbit_1", p, d, burrow::pieces::RabbitLook::moon);
     }},
    {"rabbit_snow",
     [](engine::Vec2 p, std::string d) { return burrow::pieces::make_rabbit_snow("Rabbit_1", p, d, false); }},
    {"squirell", [](engine::Vec2 p, std::string d) { return burrow::pieces::make_squirell("Squirell_1", p, d); }},
};

class JumpTest : public PieceFixture, public ::testing::WithParamInterface<Jumper> {
 protected:
  // Goes through place(), so the test sheet and tones are in before the piece enters the tree. The
  // tree owns the piece and the returned pointer only borrows it.
  JumpingPiece* add(engine::Vec2 at, std::string facing = "right") {
    return place(GetParam().make(at, std::move(facing)));
  }
};

// What the piece looked like in each frame of a jump, seen after the piece's own handler.
struct JumpLog {
  int still_frames_moving = 0;     // wind-up frames in which anything had started
  bool started_at_frame_3 = false;  // travel, hop and exactly one jump sound together
  // Stays -1 until frame 3 is seen, so a value of zero or more means that the travel has begun.
  double travel_started = -1;
};

// The handler stays connected and keeps references to the piece, the log and the tree, so the log
// must live until the jump animation is over. Frames of other animations return before the log is
// touched.
void watch(JumpingPiece& piece, engine::Vec2 start, JumpLog& log, engine::SceneTree& tree) {
  piece.sprite()->frame_changed.connect([&piece, start, &log, &tree] {
    const int frame = piece.sprite()->frame();
    if (!burrow::pieces::is_jump_animation(piece.sprite()->animation())) return;
    const int sounds = playing_count(piece, "Audio_Jump_");
    // Counts animation frames, not steps: at 15 fps each one lasts four steps of 1/60 s.
    if (frame < 3 && (piece.move || piece.position != start || sounds != 0)) ++log.still_frames_moving;
    if (frame == 3) {
      // The position must still be the start: frame 3 switches the travel on, and the first
      // movement comes after it.
      log.started_at_frame_3 = piece.move && sounds == 1 && piece.position == start &&
                               piece.vertical_player()->is_playing();
      log.travel_started = tree.time();
    }
  });
}

TEST_P(JumpTest, EveryLengthTravelsForTheSameTimeFromFrameThree) {
  for (int cells : {1, 5}) {
    SCOPED_TRACE(cells);
    // The first piece stays in the level, so each length gets its own row: y is 144 for one cell
    // and 400 for five.
    const engine::Vec2 start{48, 80 + 64.0f * cells};
    JumpingPiece* piece = add(start);
    frames(2);
    JumpLog log;
    watch(*piece, start, log, tree);
    piece->jumping = true;
    piece->jump(cells);
    EXPECT_FALSE(piece->hover_sensitive());
    EXPECT_EQ(piece->sprite()->z_index, 5);
    EXPECT_FLOAT_EQ(piece->speed, 100.0f * cells);
    double travel_ended = -1;
    // Frame 3 comes after 3 / 15 = 0.2 s and the travel takes 0.32 s, so 120 steps (2 s) are
    // ample. If the travel never ends, travel_ended stays -1 and the lower bound below fails.
    for (int i = 0; i < 120 && travel_ended < 0; ++i) {
      frames(1);
      // The move flag is also off during the wind-up, so the start must have been seen before an
      // off flag can mean the end.
      if (log.travel_started >= 0 && !piece->move) travel_ended = tree.time();
    }
    EXPECT_EQ(log.still_frames_moving, 0);
    EXPECT_TRUE(log.started_at_frame_3);
    // 32 px per cell at 100 px/s per cell, in whole frames, with one frame to snap.
    EXPECT_GE(travel_ended - log.travel_started, 0.32 - 1e-6);
    // 0.32 s is 19.2 steps, so the travel needs 20 whole ones. The limit of 21.2 leaves room for
    // one more.
    EXPECT_LE(travel_ended - log.travel_started, 0.32 + 2 * FRAME + 1e-6);
    EXPECT_EQ(piece->position, (engine::Vec2{start.x + 32.0f * cells, start.y}));
    // The travel is over after about 0.53 s, but the ten animation frames last 0.67 s. The flag,
    // the hover and the drawing order are therefore checked only once the tree is idle.
    ASSERT_TRUE(run_until_idle());
    EXPECT_FALSE(piece->jumping);
    EXPECT_TRUE(piece->hover_sensitive());
    EXPECT_EQ(piece->sprite()->z_index, 3);
    EXPECT_EQ(piece->sprite()->animation(), "idle_right");
    // A started player still reads as playing here, so a count of two would reveal a second jump
    // sound.
    EXPECT_EQ(playing_count(*piece, "Audio_Jump_"), 1);
  }
}

TEST_P(JumpTest, JumpsAlongItsFacing) {
  const struct {
    const char* facing;
    engine::Vec2 step;
  } FACINGS[] = {{"right", {32, 0}}, {"left", {-32, 0}}, {"down", {0, 32}}, {"up", {0, -32}}};
  for (const auto& f : FACINGS) {
    SCOPED_TRACE(f.facing);
    const engine::Vec2 start{336, 208};
    JumpingPiece* piece = add(start, f.facing);
    frames(1);
    piece->jumping = true;
    piece->jump(2);
    EXPECT_EQ(piece->sprite()->animation(), std::string("jump_") + f.facing);
    ASSERT_TRUE(run_until_idle());
    EXPECT_EQ(piece->position, start + f.step * 2.0f);
    // The next facing uses the same start cell, so this piece is removed, with one step to carry
    // that out, before another is placed there.
    piece->queue_free();
    frames(1);
  }
}

TEST_P(JumpTest, JumpSoundIsOneOfEightAtAPitchNearOne) {
  JumpingPiece* piece = add({48, 48});
  frames(1);
  piece->jumping = true;
  piece->jump(1);
  ASSERT_TRUE(run_until_idle());
  // Checks that the eight players exist and that the pitch of a playing one is in range. That
  // exactly one plays is checked by the travel test above.
  for (int i = 1; i <= 8; ++i) {
    auto* player = piece->get<engine::AudioStreamPlayer>("Audio_Jump_" + std::to_string(i));
    ASSERT_NE(player, nullptr);
    if (player->playing()) {
      EXPECT_GE(player->pitch_scale, 0.9);
      EXPECT_LE(player->pitch_scale, 1.1);
    }
  }
}

TEST_P(JumpTest, PointerRestingOnTheJumperNeitherDefocusesItNorMovesTheGoal) {
  const engine::Vec2 start{80, 80};
  JumpingPiece* piece = add(start);
  point_at(start);
  frames(20);  // the pointer came over it: focus played and ended
  // Latched with |= in the handler, so a de-focus that came and went between two checks would
  // still be caught.
  bool defocused = false;
  piece->sprite()->frame_changed.connect([&] { defocused |= piece->sprite()->animation() == "de_focus_right"; });
  piece->jumping = true;
  piece->jump(2);
  // Read before the pointer's area leaves, so that a goal shifted by the repeated call would show
  // up as a difference.
  const engine::Vec2 goal = piece->new_position;
  frames(3);  // the pointer's area has left, the jump was re-issued
  EXPECT_EQ(piece->sprite()->animation(), "jump_right");
  EXPECT_EQ(piece->new_position, goal);
  ASSERT_TRUE(run_until_idle());
  EXPECT_FALSE(defocused);
  EXPECT_EQ(piece->position, (engine::Vec2{start.x + 64, start.y}));
}

TEST_P(JumpTest, WithoutTheJumpingFlagAPointerLeavingReplacesTheJump) {
  const engine::Vec2 start{80, 80};
  JumpingPiece* piece = add(start);
  point_at(start);
  frames(20);
  piece->jump(2);
  // De-focus lasts 3 / 12 = 0.25 s, so after three steps it is still the animation on show.
  frames(3);
  EXPECT_EQ(piece->sprite()->animation(), "de_focus_right");
  ASSERT_TRUE(run_until_idle());
  // The jump was replaced before its frame 3, so the travel never began. Its end never came
  // either, which is why the hover it switched off stays off.
  EXPECT_EQ(piece->position, start);
  EXPECT_FALSE(piece->hover_sensitive());
}

TEST_P(JumpTest, JumpOffACarrierLandsExactlyNCellsAway) {
  const engine::Vec2 start{112, 144};
  // The lily stands on the same cell, so the jump also takes the rabbit or squirrel off it. The
  // landing must still be 3 * 32 = 96 px from the start, with no offset left over.
  place(burrow::pieces::make_lily("Lily_1", start));
  JumpingPiece* piece = add(start);
  frames(2);
  piece->jumping = true;
  piece->jump(3);
  ASSERT_TRUE(run_until_idle());
  EXPECT_EQ(piece->position, (engine::Vec2{start.x + 96, start.y}));
  EXPECT_EQ(piece->new_position, piece->position);
}

TEST_P(JumpTest, LevelSnapAfterItsWaitEndsATravelStillRunningOnTheGoal) {
  const engine::Vec2 start{48, 48};
  JumpingPiece* piece = add(start);
  frames(1);
  piece->jumping = true;
  piece->jump(4);
  // The wind-up takes 0.2 s of these 0.33 s. At 400 px/s the piece has then covered roughly 50 of
  // its 128 px.
  frames(20);  // travel under way
  ASSERT_TRUE(piece->move);
  const engine::Vec2 target{start.x + 128, start.y};
  // Writes the position straight onto the goal while the travel runs. The next step must notice
  // the arrival and stop, not carry the piece past it.
  piece->position = target;
  frames(1);
  EXPECT_FALSE(piece->move);
  EXPECT_EQ(piece->position, target);
}

INSTANTIATE_TEST_SUITE_P(Jumpers, JumpTest, ::testing::ValuesIn(JUMPERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace piece_test

// The ring controller: the paddle's timing and its counter, the ring that arrives by
// itself after the rabbit's snap, and undo and restart while a ring still travels.
#include <SDL.h>

#include "CODE/core/levels.h"
#include "CODE/pieces/lily.h"
#include "engine/audio.h"
#include "level_fixture.h"

namespace burrow::testing {
namespace {

using rules::Cell;

// Sand at x 2..3 and x 9..10 (rows 3..6), the sea between. Rabbit_1 stands on the ring at
// (4, 4), facing right; Rabbit_2 waits on the far shore beside the hole.
std::string sea_level(int turns) {
  std::vector<std::string> rows(13, "");
  for (int y = 3; y <= 6; ++y) rows[static_cast<std::size_t>(y)] = "..gg.....gg";
  return level_json(rows,
                    R"("HOLE": [10, 3], "Rabbit_1": "rabbit", "Rabbit_1_coords": [3, 4], "Rabbit_1_direction": "right",)"
                    R"( "Rabbit_2": "rabbit", "Rabbit_2_coords": [10, 5], "Rabbit_2_direction": "up",)"
                    R"( "Swim_Ring_1": "swim_ring", "Swim_Ring_1_coords": [4, 4])",
                    turns, 2, "ring");
}

class RingController : public LevelTest {};

TEST_F(RingController, APaddleGivesInputBackAfterItsWaitAndCountsLazySwim) {
  struct Case {
    const char* name;
    int turns;
    double input_back;  // from the target click: 0.6 s, plus 0.2 s for the lose step
  };
  int n = 0;
  for (const Case& c : {Case{"paddle", 9, 0.6}, Case{"paddle spending the last turn", 2, 0.8}}) {
    SCOPED_TRACE(c.name);
    open_ready("SCENES/level_ring_lock_" + std::to_string(n++), sea_level(c.turns));
    LevelController* game = level();
    move({3, 4}, {4, 4});  // onto the ring: a jump
    const auto swims = read_counter(services.global->Levels, Counter::lazy_swim);
    click({4, 4});
    frames(2);
    click({5, 4});
    frames(1);
    EXPECT_EQ(read_counter(services.global->Levels, Counter::lazy_swim), swims + 1);
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().back(), std::to_string(swims + 1)) << "the new count on a line of its own";
    seconds(c.input_back - 3.0 / 60.0);
    EXPECT_FALSE(game->player_active);
    seconds(4.0 / 60.0);
    EXPECT_TRUE(game->player_active);
    EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({5, 4})) << "snapped";
    EXPECT_EQ(game->state().pieces.swim_ring_list[0].cell, (Cell{5, 4}));
    seconds(0.2);
    EXPECT_EQ(game->nodes().swim_rings()[0]->position, centre({5, 4})) << "the ring arrives by itself";
  }
}

// The paddled ring sets off with the level's shared Audio_lily, the one on the ring's
// grandparent (the level root), once its ride delay is over.
TEST_F(RingController, APaddlePlaysTheSharedSoundOnTheRingsGrandparent) {
  open_ready("SCENES/level_ring_sound", sea_level(9));
  LevelController* game = level();
  move({3, 4}, {4, 4});
  const auto* ring = dynamic_cast<const pieces::lily*>(game->nodes().swim_rings()[0]);
  ASSERT_TRUE(ring && ring->parent());
  ASSERT_EQ(ring->parent()->parent(), game);
  auto* sound = game->get<engine::AudioStreamPlayer>("Audio_lily");
  ASSERT_TRUE(sound);
  ASSERT_FALSE(sound->playing());
  click({4, 4});
  frames(2);
  click({5, 4});
  int heard_at = -1;
  for (int i = 1; i <= 30 && heard_at < 0; ++i) {
    frames(1);
    if (sound->playing()) heard_at = i;
    if (heard_at > 0) {
      EXPECT_TRUE(ring->move) << "the sound starts with the ring's travel";
    }
  }
  EXPECT_NEAR(heard_at, 18, 1) << "0.3 s after the click";
}

// A table without the counter (an old or damaged save) gets it at 1: a paddle never fails.
TEST_F(RingController, AMissingLazySwimCounterIsRaisedFromZero) {
  services.global->Levels.erase("lazy_swim");
  open_ready("SCENES/level_ring_counter", sea_level(9));
  move({3, 4}, {4, 4});
  move({4, 4}, {5, 4});
  EXPECT_EQ(read_counter(services.global->Levels, Counter::lazy_swim), 1);
  EXPECT_EQ(level()->state().pieces.swim_ring_list[0].cell, (Cell{5, 4}));
}

TEST_F(RingController, UndoAndRestartWhileTheRingTravelsPutItBackForGood) {
  open_ready("SCENES/level_ring_undo", sea_level(9));
  LevelController* game = level();
  move({3, 4}, {4, 4});
  move({4, 4}, {5, 4});
  seconds(0.1);  // that ring lands
  const auto swims = read_counter(services.global->Levels, Counter::lazy_swim);
  click({5, 4});
  frames(2);
  click({6, 4});
  frames(1);
  ASSERT_FALSE(game->player_active);
  // Input is back 0.6 s after the click; the ring lands a few hundredths later.
  for (int i = 0; i < 60 && !game->player_active; ++i) frames(1);
  ASSERT_TRUE(game->player_active);
  ASSERT_NE(game->nodes().swim_rings()[0]->position, centre({6, 4}));
  key(SDLK_z);
  seconds(1.0);
  EXPECT_EQ(game->current_turn(), 2);
  EXPECT_EQ(game->nodes().swim_rings()[0]->position, centre({5, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({5, 4}));
  EXPECT_EQ(read_counter(services.global->Levels, Counter::lazy_swim), swims + 1) << "undo keeps the count";
  key(SDLK_r);
  seconds(1.0);
  EXPECT_EQ(game->nodes().swim_rings()[0]->position, centre({4, 4}));
  EXPECT_EQ(game->nodes().rabbits()[0]->position, centre({3, 4}));
  EXPECT_TRUE(game->state().board.has({4, 4}, rules::CELL_SWIM_RING));
  EXPECT_FALSE(game->state().board.has({5, 4}, rules::CELL_SWIM_RING));
}

}  // namespace
}  // namespace burrow::testing

// The move's steps: facing and length, flags, the hole test, scoring, the
// turn count and the lost state.
#include <gtest/gtest.h>

#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_rabbit;
using testing::board_level;
using testing::open_field;

LevelData two_rabbits_by_the_hole() {
    LevelData l = board_level(open_field());
    add_rabbit(l, {6, 4}, Direction::up);
    add_rabbit(l, {5, 4}, Direction::down);
    l.HOLE = {4, 4};
    l.turn_budget = 3;
    return l;
}

TEST(Move, StepsRunInOrderAndReportWhatToShow) {
    LevelState s = new_level_state(two_rabbits_by_the_hole());
    ASSERT_EQ(click_cell(s, {6, 4}).action, ClickAction::picked);
    ASSERT_EQ(s.move_list[0].target, (Cell{4, 4}));  // left hand, over Rabbit_2
    auto m = move_begin(s, {4, 4});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->facing, Direction::left);
    EXPECT_EQ(m->jump_length, 2);
    EXPECT_EQ(s.pieces.rabbit_list[0].direction, Direction::left);
    TurnReport t;
    t.start = *m;
    run_phase(s, t, TurnPhase::depart);
    EXPECT_TRUE(t.depart.empty());
    run_phase(s, t, TurnPhase::jump);
    EXPECT_FALSE(s.board.has({6, 4}, CELL_RABBIT));
    EXPECT_TRUE(s.board.has({4, 4}, CELL_RABBIT));
    ASSERT_TRUE(t.land.hole_jump);
    run_phase(s, t, TurnPhase::score);
    EXPECT_TRUE(t.score.scored);
    EXPECT_FALSE(t.score.won);
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, SCORED_COORDS);
    EXPECT_FALSE(s.board.has({4, 4}, CELL_RABBIT));  // the hole stays free
    EXPECT_TRUE(s.board.has({4, 4}, CELL_MOVE_TARGET));  // marks stay until the release
    run_phase(s, t, TurnPhase::landing);
    EXPECT_TRUE(t.landing.empty());
    run_phase(s, t, TurnPhase::release);
    EXPECT_FALSE(s.board.has({4, 4}, CELL_MOVE_TARGET));
    run_phase(s, t, TurnPhase::count);
    EXPECT_EQ(t.count.turns_left, 2);
    run_phase(s, t, TurnPhase::lose);
    EXPECT_FALSE(t.lose.lost);
    run_phase(s, t, TurnPhase::after_move);
    EXPECT_TRUE(t.after.empty());
    run_phase(s, t, TurnPhase::record);
    EXPECT_EQ(s.current_turn, 1);
    EXPECT_EQ(s.undo_list.back().rabbits_left, 1);
}

TEST(Move, TargetMustBeOffered) {
    LevelState s = new_level_state(two_rabbits_by_the_hole());
    EXPECT_FALSE(move_begin(s, {4, 4}));  // nothing picked
    click_cell(s, {6, 4});
    EXPECT_FALSE(move_begin(s, {8, 4}));  // beyond the offered right-hand cell
    EXPECT_FALSE(play_move(s, {6, 6}));   // behind it
}

TEST(Move, LastRabbitOnTheLastTurnWinsWithoutLosing) {
    LevelData l = two_rabbits_by_the_hole();
    l.turn_budget = 2;
    LevelState s = new_level_state(l);
    ASSERT_TRUE(play_click(s, {{6, 4}, {4, 4}}));
    auto last = play_click(s, {{5, 4}, {4, 4}});  // facing down: its right hand is x-1
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->score.won);
    EXPECT_TRUE(s.victory);
    EXPECT_EQ(s.turns_left, 0);
    EXPECT_FALSE(last->lose.lost);
    EXPECT_TRUE(s.hole_open());
}

TEST(Move, SpentBudgetClosesTheHoleAndNothingScoresAfter) {
    LevelData l = two_rabbits_by_the_hole();
    l.turn_budget = 1;
    LevelState s = new_level_state(l);
    // A score on the last turn with a rabbit left: the score counts, then the hole closes.
    auto r = play_click(s, {{6, 4}, {4, 4}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->score.scored);
    EXPECT_TRUE(r->lose.lost);
    EXPECT_FALSE(s.hole_open());
    EXPECT_TRUE(s.lost());
    // The closed hole is plain ground: offered, landed on, no score; each move loses again.
    auto again = play_click(s, {{5, 4}, {4, 4}});
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->land.hole_jump);
    EXPECT_EQ(s.rabbits_left, 1);
    EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{4, 4}));
    EXPECT_TRUE(again->lose.lost);
    EXPECT_EQ(s.turns_left, -1);
    EXPECT_FALSE(again->count.label_shows);
}

}  // namespace
}  // namespace burrow::rules

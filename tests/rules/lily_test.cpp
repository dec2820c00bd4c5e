// The lily drift: pads step in list order with their riders, rotators set
// the next direction, and a pad never leaves the board or lands on a pad.
#include <gtest/gtest.h>

#include "CODE/rules/history.h"
#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_rabbit;
using testing::board_level;
using testing::motion_of;
using testing::riders_of;

// Ground in columns 0-2; water to the right where a pad floats on row 4.
LevelData pond() {
    std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
    for (auto& row : rows) row.replace(0, 3, "...");
    LevelData l = board_level(rows, Variant::lily);
    add_rabbit(l, {2, 4}, Direction::right);
    add_rabbit(l, {0, 12}, Direction::up);
    l.lilies.push_back({{3, 4}, Direction::right});
    l.rotators.push_back({{5, 4}, Direction::down});
    l.HOLE = {0, 0};
    return l;
}

TEST(LilyDrift, ALandingRiderDriftsInTheSameTurn) {
    LevelState s = new_level_state(pond());
    auto r = play_click(s, {{2, 4}, {3, 4}});  // onto the empty pad
    ASSERT_TRUE(r);
    const Motion* p = motion_of(r->after, MotionCause::drift);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->to, (Cell{4, 4}));
    ASSERT_EQ(riders_of(r->after, p), 1u);
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{4, 4}));
    EXPECT_EQ(s.pieces.rabbit_list[0].direction, Direction::right);  // a ride never turns
    EXPECT_TRUE(s.board.has({4, 4}, CELL_RABBIT));
    EXPECT_FALSE(s.board.has({3, 4}, CELL_LILY));
    EXPECT_EQ(s.undo_list.back().pieces.rabbit_list[0].cell, (Cell{4, 4}));
}

TEST(LilyDrift, RotatorSetsTheNextDirectionAndUndoGivesItBack) {
    LevelState s = new_level_state(pond());
    play_click(s, {{0, 12}, {0, 11}});
    play_click(s, {{0, 11}, {0, 10}});  // pad: (3,4) -> (4,4) -> (5,4) on the rotator
    EXPECT_EQ(s.pieces.lily_list[0].cell, (Cell{5, 4}));
    EXPECT_EQ(s.pieces.lily_list[0].direction, Direction::down);
    play_click(s, {{0, 10}, {0, 9}});
    EXPECT_EQ(s.pieces.lily_list[0].cell, (Cell{5, 5}));
    undo(s);
    undo(s);
    EXPECT_EQ(s.pieces.lily_list[0].cell, (Cell{4, 4}));
    EXPECT_EQ(s.pieces.lily_list[0].direction, Direction::right);
    EXPECT_TRUE(s.board.has({4, 4}, CELL_LILY));
    EXPECT_FALSE(s.board.has({5, 5}, CELL_LILY));
}

TEST(LilyDrift, APadWhoseNextCellIsOffTheBoardStays) {
    LevelData l = pond();
    l.lilies[0] = {{21, 4}, Direction::right};
    l.rotators.clear();
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{0, 12}, {0, 11}});
    ASSERT_TRUE(r);
    EXPECT_FALSE(motion_of(r->after, MotionCause::drift));  // a pad that stays reports nothing
    EXPECT_EQ(s.pieces.lily_list[0].cell, (Cell{21, 4}));
    EXPECT_TRUE(s.board.has({21, 4}, CELL_LILY));
}

TEST(LilyDrift, APadNeverStepsOntoAnotherPad) {
    LevelData l = pond();
    l.rotators.clear();
    l.lilies = {{{6, 2}, Direction::right}, {{6, 3}, Direction::up}, {{9, 9}, Direction::up}};
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{0, 12}, {0, 11}});
    ASSERT_TRUE(r);
    // Lily_1 moves first and frees (6, 2), so Lily_2 may step onto it.
    EXPECT_EQ(s.pieces.lily_list[0].cell, (Cell{7, 2}));
    EXPECT_EQ(s.pieces.lily_list[1].cell, (Cell{6, 2}));
    // Now Lily_2 points at nothing, Lily_1 is in its way if Lily_2 turns right.
    s.pieces.lily_list[1].direction = Direction::right;
    s.pieces.lily_list[0].direction = Direction::down;  // Lily_1 leaves (7,2) first
    play_click(s, {{0, 11}, {0, 10}});
    EXPECT_EQ(s.pieces.lily_list[1].cell, (Cell{7, 2}));
    s.pieces.lily_list[0].direction = Direction::up;    // Lily_1 back to (7, 2)? Lily_2 is there
    s.pieces.lily_list[1].direction = Direction::down;  // and Lily_2 would go to (7, 3) where Lily_1 is
    play_click(s, {{0, 10}, {0, 9}});
    EXPECT_EQ(s.pieces.lily_list[0].cell, (Cell{7, 3}));
    EXPECT_EQ(s.pieces.lily_list[1].cell, (Cell{7, 2}));
}

TEST(LilyDrift, RiderCarriedOntoTheHoleDoesNotScore) {
    std::vector<std::string> rows(board_hight, std::string(board_length, '.'));
    LevelData l = board_level(rows, Variant::lily);
    add_rabbit(l, {4, 4}, Direction::up);
    add_rabbit(l, {10, 10}, Direction::up);
    l.lilies.push_back({{4, 4}, Direction::right});
    l.HOLE = {5, 4};
    LevelState s = new_level_state(l);
    play_click(s, {{10, 10}, {10, 9}});
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{5, 4}));
    EXPECT_EQ(s.rabbits_left, 2);
    EXPECT_TRUE(s.hole_open());
}

TEST(LilyDrift, ARabbitLandingOnAPadOverTheOpenHoleScores) {
    std::vector<std::string> rows(board_hight, std::string(board_length, '.'));
    LevelData l = board_level(rows, Variant::lily);
    add_rabbit(l, {3, 4}, Direction::right);
    add_rabbit(l, {10, 10}, Direction::up);
    l.lilies.push_back({{4, 4}, Direction::down});
    l.HOLE = {4, 4};
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{3, 4}, {4, 4}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->land.hole_jump);
    EXPECT_EQ(s.rabbits_left, 1);
    EXPECT_FALSE(motion_of(r->after, MotionCause::ride));  // a scored rabbit never rides
}

TEST(LilyDrift, TwoRabbitsMeetingOnACellKeepTheirFlag) {
    std::vector<std::string> rows(board_hight, std::string(board_length, '.'));
    LevelData l = board_level(rows, Variant::lily);
    add_rabbit(l, {4, 4}, Direction::up);   // rides the pad
    add_rabbit(l, {5, 4}, Direction::up);   // stands where the pad goes
    add_rabbit(l, {10, 10}, Direction::up);
    l.lilies.push_back({{4, 4}, Direction::right});
    l.HOLE = {0, 0};
    LevelState s = new_level_state(l);
    play_click(s, {{10, 10}, {10, 9}});
    ASSERT_EQ(s.pieces.rabbit_list[0].cell, (Cell{5, 4}));
    // The pad carries only the first rabbit on its cell; the other keeps its flag.
    play_click(s, {{10, 9}, {10, 8}});
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{6, 4}));
    EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{5, 4}));
    EXPECT_TRUE(s.board.has({5, 4}, CELL_RABBIT));
    EXPECT_TRUE(s.board.has({6, 4}, CELL_RABBIT));
}

}  // namespace
}  // namespace burrow::rules

// Undo and restart: the history is a list of snapshots, a restart is a
// recorded turn, and the hole follows the restored counters.
#include <gtest/gtest.h>

#include <limits>

#include "CODE/rules/history.h"
#include "CODE/rules/move.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_rabbit;
using testing::board_level;
using testing::open_field;

LevelState line_level(int budget) {
    LevelData l = board_level(open_field());
    add_rabbit(l, {6, 4}, Direction::left);
    add_rabbit(l, {10, 4}, Direction::left);
    l.HOLE = {3, 4};
    l.turn_budget = budget;
    return new_level_state(l);
}

TEST(History, UndoAtTheStartIsRefused) {
    LevelState s = line_level(5);
    const Board before = s.board;
    EXPECT_FALSE(can_undo(s));
    EXPECT_FALSE(undo(s).done);
    EXPECT_EQ(s.current_turn, 0);
    EXPECT_EQ(s.board, before);
}

TEST(History, UndoStepsBackOneTurnAndBringsAScoredRabbitBack) {
    LevelState s = line_level(5);
    const Board start = s.board;
    ASSERT_TRUE(play_click(s, {{6, 4}, {5, 4}}));
    ASSERT_TRUE(play_click(s, {{5, 4}, {4, 4}}));
    ASSERT_TRUE(play_click(s, {{4, 4}, {3, 4}}));  // scores
    EXPECT_EQ(s.rabbits_left, 1);
    ASSERT_TRUE(undo(s).done);
    EXPECT_EQ(s.current_turn, 2);
    EXPECT_EQ(s.rabbits_left, 2);
    EXPECT_EQ(s.turns_left, 3);
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{4, 4}));
    EXPECT_TRUE(s.board.has({4, 4}, CELL_RABBIT));
    undo(s);
    undo(s);
    EXPECT_EQ(s.board, start);
    EXPECT_EQ(s.pieces, s.start.pieces);
    EXPECT_FALSE(undo(s).done);
}

TEST(History, RestartIsATurnThatUndoTakesBack) {
    LevelState s = line_level(5);
    ASSERT_TRUE(play_click(s, {{6, 4}, {5, 4}}));
    const PieceLists before = s.pieces;
    ASSERT_TRUE(restart(s).done);
    EXPECT_EQ(s.current_turn, 2);
    EXPECT_EQ(s.pieces, s.start.pieces);
    EXPECT_EQ(s.turns_left, 5);
    ASSERT_TRUE(undo(s).done);
    EXPECT_EQ(s.pieces, before);
    EXPECT_EQ(s.turns_left, 4);
    EXPECT_EQ(s.current_turn, 1);
    // A restart at the start adds a snapshot equal to snapshot 0.
    LevelState fresh = line_level(5);
    restart(fresh);
    EXPECT_EQ(fresh.current_turn, 1);
    EXPECT_EQ(fresh.undo_list[1].pieces, fresh.undo_list[0].pieces);
}

TEST(History, UndoIntoAndOutOfTheLostState) {
    LevelState s = line_level(1);
    ASSERT_TRUE(play_click(s, {{6, 4}, {5, 4}}));
    ASSERT_TRUE(s.lost());
    ASSERT_TRUE(play_click(s, {{5, 4}, {4, 4}}));  // a move within the lost state
    EXPECT_EQ(s.turns_left, -1);
    HistoryResult back = undo(s);
    EXPECT_TRUE(back.lost);
    EXPECT_FALSE(back.hole_open);
    EXPECT_EQ(s.turns_left, 0);
    EXPECT_FALSE(s.board.has({3, 4}, CELL_HOLE));
    HistoryResult out = undo(s);
    EXPECT_FALSE(out.lost);
    EXPECT_TRUE(out.hole_open);
    EXPECT_TRUE(s.board.has({3, 4}, CELL_HOLE));
    // Restart from the lost state reopens the hole too.
    play_click(s, {{6, 4}, {5, 4}});
    EXPECT_TRUE(restart(s).hole_open);
}

// The loader keeps budgets to MAX_TURN_BUDGET, but a level built in code is not read by
// it: the easy difficulty's turns on top of the largest budget stop at int's end.
TEST(History, TheDifficultysTurnsNeverWrapTheBudget) {
    LevelData l = board_level(open_field());
    add_rabbit(l, {6, 4}, Direction::left);
    l.HOLE = {3, 4};
    l.turn_budget = std::numeric_limits<int>::max();
    const LevelState s = new_level_state(l, 3);
    EXPECT_EQ(s.turns_left, std::numeric_limits<int>::max());
    EXPECT_EQ(s.undo_list.at(0).turns_left, std::numeric_limits<int>::max());
    EXPECT_TRUE(s.hole_open());
}

TEST(History, RefusedAfterTheWin) {
    LevelData l = board_level(open_field());
    add_rabbit(l, {6, 4}, Direction::left);
    l.HOLE = {5, 4};
    LevelState s = new_level_state(l);
    ASSERT_TRUE(play_click(s, {{6, 4}, {5, 4}}));
    ASSERT_TRUE(s.victory);
    EXPECT_FALSE(undo(s).done);
    EXPECT_FALSE(restart(s).done);
    EXPECT_EQ(s.rabbits_left, 0);
}

}  // namespace
}  // namespace burrow::rules

// Crabs: after every move each crab walks its lane to the far end of its free run of sand,
// in list order on the board the crabs before it left, and its lane reverses; a trio steps
// as one row. Rabbits leap over crabs and never land on them.
#include <gtest/gtest.h>

#include "CODE/rules/history.h"
#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_rabbit;
using testing::board_level;

// Row 6 from text: '.' sand, ' ' water; every other row is water, but for a sand patch at
// (0..1, 11..12) where a rabbit waits to spend turns. The hole lies out at sea.
LevelData crab_row(const std::string& row) {
    std::vector<std::string> grass(board_hight, std::string(board_length, ' '));
    for (size_t x = 0; x < row.size(); ++x) grass[6][x] = row[x];
    grass[11].replace(0, 2, "..");
    grass[12].replace(0, 2, "..");
    LevelData l = board_level(grass, Variant::crab);
    add_rabbit(l, {0, 12}, Direction::left);
    l.HOLE = {21, 0};
    return l;
}

// One turn spent elsewhere: the waiting rabbit hops round its patch, right hand each time.
void pass_turn(LevelState& s) {
    const Cell at = s.pieces.rabbit_list[0].cell;
    ASSERT_TRUE(select_piece(s, PieceKind::rabbit, at));
    const Cell to = s.move_list[1].target;
    selection_reset(s);
    ASSERT_TRUE(play_click(s, {at, to})) << cell_text(at);
}

struct WalkCase {
    const char* name;
    std::string row;
    Direction lane;           // the crab at (5, 6)
    std::vector<Cell> objects;
    std::vector<Cell> rabbits;
    Cell ends_on;
};

class CrabWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CrabWalk, GoesToTheFarEndOfItsRunAndTurnsBack) {
    const WalkCase& c = GetParam();
    LevelData l = crab_row(c.row);
    l.crabs.push_back({{5, 6}, c.lane});
    l.objects = c.objects;
    for (Cell r : c.rabbits) add_rabbit(l, r, Direction::up);
    LevelState s = new_level_state(l);
    pass_turn(s);
    EXPECT_EQ(s.pieces.crab_list[0].cell, c.ends_on);
    EXPECT_EQ(s.pieces.crab_list[0].lane, opposite(c.lane));
    EXPECT_TRUE(s.board.has(c.ends_on, CELL_CRAB));
    if (c.ends_on != Cell{5, 6}) {
        EXPECT_FALSE(s.board.has({5, 6}, CELL_CRAB));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrabWalk,
    ::testing::Values(
        WalkCase{"water_ends_the_run", "  ........ ", Direction::right, {}, {}, {9, 6}},
        WalkCase{"an_obstacle_ends_it", "..........", Direction::right, {{8, 6}}, {}, {7, 6}},
        WalkCase{"a_rabbit_ends_it", "..........", Direction::left, {}, {{2, 6}}, {3, 6}},
        WalkCase{"the_board_edge_ends_it", "......................", Direction::right, {}, {}, {21, 6}},
        WalkCase{"blocked_at_once_it_stays", "...... ...", Direction::right, {}, {}, {5, 6}},
        WalkCase{"a_vertical_lane_off_the_sand", "..........", Direction::up, {}, {}, {5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Crabs, TwoCrabsStepInListOrderOnTheBoardTheFirstLeft) {
    // Crab_1 at (3, 6) and Crab_2 at (4, 6), both walking right along sand to x 9.
    for (bool first_is_behind : {true, false}) {
        SCOPED_TRACE(first_is_behind);
        LevelData l = crab_row("..........");
        const CrabEntry behind{{3, 6}, Direction::right}, ahead{{4, 6}, Direction::right};
        l.crabs = first_is_behind ? std::vector<CrabEntry>{behind, ahead} : std::vector<CrabEntry>{ahead, behind};
        LevelState s = new_level_state(l);
        pass_turn(s);
        const Cell behind_now = s.pieces.crab_list[first_is_behind ? 0 : 1].cell;
        const Cell ahead_now = s.pieces.crab_list[first_is_behind ? 1 : 0].cell;
        EXPECT_EQ(ahead_now, (Cell{9, 6}));
        // Stepping first, the crab behind still meets the other next to it and stays;
        // stepping second, it follows up to the other's new cell.
        EXPECT_EQ(behind_now, (first_is_behind ? Cell{3, 6} : Cell{8, 6}));
    }
}

TEST(Crabs, TheOpenHoleStopsACrabAndTheLostStateLetsItCross) {
    LevelData l = crab_row("..........");
    l.HOLE = {7, 6};
    l.turn_budget = 1;
    l.crabs.push_back({{4, 6}, Direction::right});
    LevelState s = new_level_state(l);
    pass_turn(s);  // the last turn: the hole closes before the crabs step
    EXPECT_TRUE(s.lost());
    EXPECT_EQ(s.pieces.crab_list[0].cell, (Cell{9, 6})) << "crossed the closed hole";
    undo(s);
    l.turn_budget = 5;
    s = new_level_state(l);
    pass_turn(s);
    EXPECT_EQ(s.pieces.crab_list[0].cell, (Cell{6, 6})) << "stopped before the open hole";
}

TEST(Crabs, RabbitsLeapOverCrabsOntoSandOrAnEmptyRingNeverOntoWater) {
    struct Case {
        const char* name;
        std::string row;
        std::vector<Cell> rings;
        std::optional<Cell> target;
    };
    const Case cases[] = {{"onto sand", "..........", {}, Cell{3, 6}},
                          {"water beyond", "...  .....", {}, std::nullopt},
                          {"an empty ring beyond", "...  .....", {{3, 6}}, Cell{3, 6}}};
    for (const Case& c : cases) {
        LevelData l = crab_row(c.row);
        add_rabbit(l, {1, 6}, Direction::right);
        l.crabs.push_back({{2, 6}, Direction::up});  // an up lane on one row: it never walks
        for (Cell r : c.rings) l.swim_rings.push_back({r});
        LevelState s = new_level_state(l);
        ASSERT_TRUE(select_piece(s, PieceKind::rabbit, {1, 6})) << c.name;
        const MoveEntry& ahead = s.move_list[2];
        EXPECT_EQ(ahead.enabled ? std::optional<Cell>(ahead.target) : std::nullopt, c.target) << c.name;
        EXPECT_FALSE(s.board.has({2, 6}, CELL_MOVE_TARGET)) << c.name;
    }
}

TEST(Crabs, UndoAndRestartBringBackCellsAndLanes) {
    LevelData l = crab_row("  ........ ");
    l.swim_rings.push_back({{3, 5}});  // rings and crabs restore side by side
    l.crabs.push_back({{5, 6}, Direction::right});
    LevelState s = new_level_state(l);
    pass_turn(s);
    ASSERT_EQ(s.pieces.crab_list[0].cell, (Cell{9, 6}));
    pass_turn(s);
    ASSERT_EQ(s.pieces.crab_list[0].cell, (Cell{2, 6}));
    ASSERT_EQ(s.pieces.crab_list[0].lane, Direction::right);
    undo(s);
    EXPECT_EQ(s.pieces.crab_list[0].cell, (Cell{9, 6}));
    EXPECT_EQ(s.pieces.crab_list[0].lane, Direction::left);
    EXPECT_TRUE(s.board.has({9, 6}, CELL_CRAB));
    EXPECT_FALSE(s.board.has({2, 6}, CELL_CRAB));
    const HistoryResult r = restart(s);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(s.current_turn, 2) << "the restart is a turn";
    EXPECT_EQ(s.pieces.crab_list[0], (CrabEntry{{5, 6}, Direction::right}));
    undo(s);
    EXPECT_EQ(s.pieces.crab_list[0], (CrabEntry{{9, 6}, Direction::left}));
}

LevelData trio_row(const std::string& row, Cell middle, Direction lane) {
    LevelData l = crab_row(row);
    l.crab_trio = true;
    l.crabs.push_back({middle, lane});
    return l;
}

TEST(CrabTrio, StepsAsOneRowAndKeepsExactlyItsThreeCells) {
    struct Case {
        const char* name;
        std::string row;
        Cell middle;
        Direction lane;
        std::vector<Cell> rabbits;
        Cell ends_on;
    };
    const Case cases[] = {
        {"a rabbit two beyond the lead: one cell", "............", {5, 6}, Direction::right, {{8, 6}}, {6, 6}},
        {"two cells", "............", {5, 6}, Direction::right, {{9, 6}}, {7, 6}},
        {"to the far end on the left", "............", {5, 6}, Direction::left, {}, {1, 6}},
        {"the lead on the edge stays", "......................", {20, 6}, Direction::right, {}, {20, 6}},
        {"the first cell blocked: stays", "....... ....", {5, 6}, Direction::right, {}, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData l = trio_row(c.row, c.middle, c.lane);
        for (Cell r : c.rabbits) add_rabbit(l, r, Direction::up);
        LevelState s = new_level_state(l);
        pass_turn(s);
        EXPECT_EQ(s.pieces.crab_list[0].cell, c.ends_on);
        EXPECT_EQ(s.pieces.crab_list[0].lane, opposite(c.lane));
        for (int x = 0; x < board_length; ++x) {
            const bool in_row = std::abs(x - c.ends_on.x) <= 1;
            EXPECT_EQ(s.board.has({x, 6}, CELL_CRAB), in_row) << x;
        }
    }
}

TEST(CrabTrio, RabbitsLeapTheWholeRowAndUndoRebuildsIt) {
    LevelData l = trio_row("............", {5, 6}, Direction::right);
    add_rabbit(l, {3, 6}, Direction::right);
    LevelState s = new_level_state(l);
    ASSERT_TRUE(select_piece(s, PieceKind::rabbit, {3, 6}));
    EXPECT_EQ(s.move_list[2].target, (Cell{7, 6})) << "over all three";
    selection_reset(s);
    pass_turn(s);
    ASSERT_EQ(s.pieces.crab_list[0].cell, (Cell{10, 6}));
    undo(s);
    EXPECT_EQ(s.pieces.crab_list[0], (CrabEntry{{5, 6}, Direction::right}));
    for (int x = 0; x < board_length; ++x) EXPECT_EQ(s.board.has({x, 6}, CELL_CRAB), x >= 4 && x <= 6) << x;
}

}  // namespace
}  // namespace burrow::rules

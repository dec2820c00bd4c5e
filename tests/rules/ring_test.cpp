// Water and swim rings: open water is a gap, an empty ring a landing cell, a ring with a
// rabbit on it is jumped over, and a rabbit on a ring on water paddles it into open water.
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

// Row 6 of a ring board from text: '.' sand, ' ' water, 'b' a Borders tile (rocks) over no
// ground, 'd' a decoration (not ground). Every other row is water.
LevelData ring_row(const std::string& row) {
    std::vector<std::string> grass(board_hight, std::string(board_length, ' '));
    std::vector<std::string> borders(board_hight, std::string(board_length, ' '));
    for (size_t x = 0; x < row.size(); ++x) {
        if (row[x] == '.' || row[x] == 'd') grass[6][x] = row[x];
        if (row[x] == 'b') borders[6][x] = 'b';
    }
    LevelData l = board_level(grass, Variant::ring);
    l.legend['d'] = {"decor", 1};
    l.legend['b'] = {"border", 1};
    l.layers.push_back({"Borders", borders});
    l.HOLE = {0, 6};
    return l;
}

struct RingScanCase {
    const char* name;
    std::string row;             // row 6; the rabbit at (3, 6) faces right
    std::vector<Cell> rings;     // the first one may be under the rabbit
    std::vector<Cell> rabbits;   // more rabbits, facing up
    std::vector<Cell> objects;
    std::optional<Cell> ahead;   // Move_3 after the pick
};

class RingScan : public ::testing::TestWithParam<RingScanCase> {};

TEST_P(RingScan, AheadOffersTheExpectedTarget) {
    const RingScanCase& c = GetParam();
    LevelData l = ring_row(c.row);
    add_rabbit(l, {3, 6}, Direction::right);
    for (Cell r : c.rabbits) add_rabbit(l, r, Direction::up);
    for (Cell r : c.rings) l.swim_rings.push_back({r});
    l.objects = c.objects;
    LevelState s = new_level_state(l);
    ASSERT_TRUE(select_piece(s, PieceKind::rabbit, {3, 6}));
    const MoveEntry& ahead = s.move_list[2];
    EXPECT_EQ(ahead.enabled ? std::optional<Cell>(ahead.target) : std::nullopt, c.ahead);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RingScan,
    ::testing::Values(
        RingScanCase{"borders_tile_is_a_gap", "....b.....", {}, {}, {}, std::nullopt},
        RingScanCase{"decoration_is_a_gap", "....d.....", {}, {}, {}, std::nullopt},
        RingScanCase{"open_water_beside_ground", ".... .....", {}, {}, {}, std::nullopt},
        RingScanCase{"water_then_an_empty_ring", "....  ....", {{5, 6}}, {}, {}, std::nullopt},
        RingScanCase{"empty_ring_next_to_ground", "....  ....", {{4, 6}}, {}, {}, Cell{4, 6}},
        RingScanCase{"rabbit_on_ring_beside_empty_ring", "      ....", {{3, 6}, {4, 6}}, {}, {}, Cell{4, 6}},
        RingScanCase{"ring_carrying_a_rabbit_then_ground", ".... .....", {{4, 6}}, {{4, 6}}, {}, Cell{5, 6}},
        RingScanCase{"ring_carrying_a_rabbit_then_water", "....  ....", {{4, 6}}, {{4, 6}}, {}, std::nullopt},
        RingScanCase{"on_ring_open_water_is_a_paddle", "      ....", {{3, 6}}, {}, {}, Cell{4, 6}},
        RingScanCase{"on_ring_ground_next_is_a_jump", "    ......", {{3, 6}}, {}, {}, Cell{4, 6}},
        RingScanCase{"on_ring_borders_next_is_nothing", "    b.....", {{3, 6}}, {}, {}, std::nullopt},
        RingScanCase{"ring_on_ground_gets_no_paddle", "....  ....", {{3, 6}}, {}, {}, std::nullopt},
        RingScanCase{"run_of_occupied_to_the_edge", "......................", {},
                     {{4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}},
                     {{11, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {17, 6}, {18, 6}, {19, 6}, {20, 6}, {21, 6}},
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A rabbit on a ring out on the water, facing right: water above, below and ahead.
// (The rules take a rabbit's start as it is; only the loader keeps rabbits to ground.)
LevelState at_sea(Direction facing = Direction::right) {
    LevelData l = ring_row("..        ..");
    add_rabbit(l, {6, 6}, facing);
    l.swim_rings.push_back({{6, 6}});
    l.HOLE = {11, 6};
    return new_level_state(l);
}

TEST(Paddle, ARabbitOnARingPaddlesToItsThreeSidesNeverBack) {
    struct Row {
        Direction facing;
        std::array<Cell, 3> targets;  // Move_1, Move_2, Move_3
    };
    for (const Row& r : {Row{Direction::right, {{{6, 5}, {6, 7}, {7, 6}}}}, Row{Direction::up, {{{5, 6}, {7, 6}, {6, 5}}}}}) {
        LevelState s = at_sea(r.facing);
        ASSERT_TRUE(select_piece(s, PieceKind::rabbit, {6, 6}));
        EXPECT_TRUE(s.rabbit_on_water);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(s.move_list[i].enabled) << i;
            EXPECT_EQ(s.move_list[i].target, r.targets[i]) << direction_name(r.facing) << " move " << i;
        }
        EXPECT_FALSE(s.board.has(step({6, 6}, opposite(r.facing)), CELL_MOVE_TARGET));
        EXPECT_FALSE(s.board.has({6, 6}, CELL_MOVE_TARGET));
    }
}

TEST(Paddle, RabbitAndRingRideOneCellAndUndoBringsBothBack) {
    LevelState s = at_sea();
    const Board before = s.board;
    const auto r = play_click(s, {{6, 6}, {7, 6}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->land.paddle);
    const Motion* paddle = motion_of(r->landing, MotionCause::paddle);
    ASSERT_TRUE(paddle);
    EXPECT_EQ(paddle->piece, (PieceRef{PieceKind::swim_ring, 0}));
    EXPECT_EQ(riders_of(r->landing, paddle), 1u);  // the rabbit rides its ring
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{7, 6}));
    EXPECT_EQ(s.pieces.swim_ring_list[0].cell, (Cell{7, 6}));
    EXPECT_TRUE(s.board.has({7, 6}, CELL_RABBIT) && s.board.has({7, 6}, CELL_SWIM_RING));
    EXPECT_FALSE(s.board.has({6, 6}, CELL_RABBIT) || s.board.has({6, 6}, CELL_SWIM_RING));
    EXPECT_EQ(s.turns_left, 9);
    ASSERT_TRUE(undo(s).done);
    EXPECT_EQ(s.board, before);
    EXPECT_EQ(s.pieces.swim_ring_list[0].cell, (Cell{6, 6}));
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{6, 6}));
}

TEST(Paddle, AJumpOntoARingIsNoPaddleAndLeavesTheRingBehindWhenLeft) {
    LevelData l = ring_row("...  ...");
    add_rabbit(l, {2, 6}, Direction::right);
    l.swim_rings = {{{3, 6}}, {{4, 6}}};
    l.HOLE = {0, 6};
    LevelState s = new_level_state(l);
    const auto onto = play_click(s, {{2, 6}, {3, 6}});  // one cell from ground onto a ring
    ASSERT_TRUE(onto);
    EXPECT_FALSE(onto->land.paddle);
    EXPECT_EQ(s.pieces.swim_ring_list[0].cell, (Cell{3, 6}));
    const auto across = play_click(s, {{3, 6}, {4, 6}});  // ring to ring
    ASSERT_TRUE(across);
    EXPECT_FALSE(across->land.paddle);
    EXPECT_TRUE(s.board.has({3, 6}, CELL_SWIM_RING) && !s.board.has({3, 6}, CELL_RABBIT));
    ASSERT_TRUE(play_click(s, {{4, 6}, {5, 6}}));  // off onto the sand
    EXPECT_EQ(s.pieces.swim_ring_list[1].cell, (Cell{4, 6}));
    undo(s);
    // Back on the second ring, it can paddle again (open water above and below).
    ASSERT_TRUE(select_piece(s, PieceKind::rabbit, {4, 6}));
    EXPECT_TRUE(s.rabbit_on_water);
    EXPECT_EQ(s.move_list[0].target, (Cell{4, 5}));
}

TEST(Paddle, AHoleJumpFromARingScoresAndLeavesTheRingEmpty) {
    LevelData l = ring_row("      ....");
    add_rabbit(l, {3, 6}, Direction::right);  // on the ring, the hole on the shore ahead
    l.swim_rings.push_back({{3, 6}});
    l.HOLE = {4, 6};
    LevelState s = new_level_state(l);
    const auto r = play_click(s, {{3, 6}, {4, 6}});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->land.hole_jump);
    EXPECT_FALSE(r->land.paddle);
    EXPECT_TRUE(s.victory);
    EXPECT_EQ(s.pieces.swim_ring_list[0].cell, (Cell{3, 6}));
    EXPECT_TRUE(s.board.has({3, 6}, CELL_SWIM_RING) && !s.board.has({3, 6}, CELL_RABBIT));
}

TEST(Paddle, TheLostStateAndRestartKeepPaddlesGoing) {
    LevelData l = ring_row("..        ..");
    add_rabbit(l, {6, 6}, Direction::right);
    l.swim_rings.push_back({{6, 6}});
    l.HOLE = {11, 6};
    l.turn_budget = 1;
    LevelState s = new_level_state(l);
    ASSERT_TRUE(play_click(s, {{6, 6}, {7, 6}}));
    EXPECT_TRUE(s.lost());
    EXPECT_FALSE(s.hole_open());
    ASSERT_TRUE(play_click(s, {{7, 6}, {8, 6}}));  // a paddle in the lost state still moves
    EXPECT_EQ(s.turns_left, -1);
    undo(s);
    undo(s);
    EXPECT_TRUE(s.hole_open());
    EXPECT_EQ(s.turns_left, 1);
    ASSERT_TRUE(play_click(s, {{6, 6}, {7, 6}}));
    const HistoryResult r = restart(s);
    EXPECT_TRUE(r.done && r.hole_open);
    EXPECT_EQ(s.current_turn, 2);  // the restart is a turn
    EXPECT_EQ(s.pieces.swim_ring_list[0].cell, (Cell{6, 6}));
    undo(s);
    EXPECT_EQ(s.pieces.swim_ring_list[0].cell, (Cell{7, 6}));
    EXPECT_TRUE(s.lost());
}

TEST(Paddle, NoPaddleTowardTheBoardsEdge) {
    LevelData l = ring_row("..");
    add_rabbit(l, {1, 6}, Direction::right);
    l.swim_rings.push_back({{21, 6}});
    l.HOLE = {0, 6};
    l.rabbits[0].cell = {21, 6};
    LevelState s = new_level_state(l);
    ASSERT_TRUE(select_piece(s, PieceKind::rabbit, {21, 6}));
    EXPECT_TRUE(s.move_list[0].enabled && s.move_list[1].enabled);
    EXPECT_FALSE(s.move_list[2].enabled);
}

}  // namespace
}  // namespace burrow::rules

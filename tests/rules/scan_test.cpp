// Target scans: runs of occupied cells are jumped, gaps and the edge stop a
// scan, the hole is plain ground, and nothing lies behind the piece.
#include <gtest/gtest.h>

#include "CODE/rules/targets.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_rabbit;
using testing::board_level;
using testing::open_field;

// Checks which cells a rabbit may move to, first at the level of single scans and then through
// clicks that select a piece. The table cases each build a one-row board and ask scan_target for
// the cell ahead, while the ScanDirections tests ask scan_targets for three directions at once.
// The Selection tests drive click_cell and selection_reset, and compare the move list with the
// CELL_MOVE_TARGET flags on the board, since the two must change together. Each test builds its
// own level and state, so no order between tests matters.
struct ScanCase {
    const char* name;
    std::vector<std::string> rows;  // row 0 of the board
    Direction facing;               // rabbit at (6, 0)
    std::vector<Cell> objects;
    // Blockers besides the scanning rabbit, which the test adds itself; listing (6, 0) here would
    // put two rabbits on one cell.
    std::vector<Cell> rabbits;
    // No value means the scan must offer nothing, not even the last cell it reached.
    std::optional<Cell> expected_ahead;
};

class AheadScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AheadScan, FindsTheFirstFreeCellBeyondTheRun) {
    const ScanCase& c = GetParam();
    LevelData l = board_level(c.rows);
    add_rabbit(l, {6, 0}, c.facing);
    for (Cell r : c.rabbits) add_rabbit(l, r, Direction::up);
    l.objects = c.objects;
    // The hole is kept off row 0, so it can't affect a scan along that row.
    l.HOLE = {21, 12};
    const LevelState s = new_level_state(l);
    EXPECT_EQ(scan_target(s, {6, 0}, c.facing, PieceKind::rabbit), c.expected_ahead);
}

// In mixed_run the scan passes a rabbit at x=5, an object at 4 and a rabbit at 3, then ends on the
// free cell 2. In object_off_ground_is_gap the object at x=4 has no tile under it, so it ends the
// scan instead of extending the run. The right-hand case fills x=7 to 21, leaving no free cell
// before the edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, AheadScan,
    ::testing::Values(
        ScanCase{"neighbour_free", {"......................"}, Direction::left, {}, {}, Cell{5, 0}},
        ScanCase{"mixed_run", {"......................"}, Direction::left, {{4, 0}}, {{5, 0}, {3, 0}}, Cell{2, 0}},
        ScanCase{"gap_next_blocks", {"..... ................"}, Direction::left, {}, {}, std::nullopt},
        ScanCase{"gap_after_run", {"... .................."}, Direction::left, {{5, 0}, {4, 0}}, {}, std::nullopt},
        ScanCase{"run_to_edge", {"......................"}, Direction::left, {{0, 0}, {1, 0}, {2, 0}},
                 {{3, 0}, {4, 0}, {5, 0}}, std::nullopt},
        ScanCase{"edge_next_up", {"......................"}, Direction::up, {}, {}, std::nullopt},
        ScanCase{"object_off_ground_is_gap", {".... ................."}, Direction::left, {{4, 0}}, {{5, 0}},
                 std::nullopt},
        ScanCase{"right_run_to_edge", {"......................"}, Direction::right,
                 {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}},
                 {{15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanDirections, LeftHandRightHandAheadNeverBehind) {
    struct Row {
        Direction facing;
        // Left hand, right hand and ahead, in the order of the targets array. They turn with the
        // rabbit: y grows downward, so facing down puts the left hand at x+1, which is (7, 6).
        Cell m1, m2, m3;
    };
    // Rabbit at (6, 6) on an open field: every target is the neighbour.
    const Row rows[] = {{Direction::up, {5, 6}, {7, 6}, {6, 5}},
                        {Direction::down, {7, 6}, {5, 6}, {6, 7}},
                        {Direction::left, {6, 7}, {6, 5}, {5, 6}},
                        {Direction::right, {6, 5}, {6, 7}, {7, 6}}};
    for (const Row& r : rows) {
        LevelData l = board_level(open_field());
        add_rabbit(l, {6, 6}, r.facing);
        l.HOLE = {0, 0};
        const LevelState s = new_level_state(l);
        const TargetScan scan = scan_targets(s, {6, 6}, r.facing, PieceKind::rabbit);
        EXPECT_EQ(scan.targets[0], r.m1) << direction_name(r.facing);
        EXPECT_EQ(scan.targets[1], r.m2) << direction_name(r.facing);
        EXPECT_EQ(scan.targets[2], r.m3) << direction_name(r.facing);
    }
}

// Two opposite corners cover all four edges. Each rabbit keeps just its right-hand neighbour,
// which shows that a scan ended by the edge leaves the other slots intact.
TEST(ScanDirections, BoardEdgesEndScansOnEverySide) {
    LevelData l = board_level(open_field());
    add_rabbit(l, {0, 0}, Direction::up);     // no Move_1 (x-1), no Move_3 (y-1)
    add_rabbit(l, {21, 12}, Direction::down);  // no Move_1 (x+1), no Move_3 (y+1)
    l.HOLE = {5, 5};
    const LevelState s = new_level_state(l);
    const TargetScan a = scan_targets(s, {0, 0}, Direction::up, PieceKind::rabbit);
    EXPECT_FALSE(a.targets[0]);
    EXPECT_EQ(a.targets[1], (Cell{1, 0}));
    EXPECT_FALSE(a.targets[2]);
    const TargetScan b = scan_targets(s, {21, 12}, Direction::down, PieceKind::rabbit);
    EXPECT_FALSE(b.targets[0]);
    EXPECT_EQ(b.targets[1], (Cell{20, 12}));
    EXPECT_FALSE(b.targets[2]);
}

TEST(Selection, PickMarksTargetsAndResetClearsThem) {
    LevelData l = board_level(open_field());
    add_rabbit(l, {6, 6}, Direction::up);
    add_rabbit(l, {2, 2}, Direction::right);
    l.HOLE = {6, 5};  // the hole is a free cell to the scan
    LevelState s = new_level_state(l);
    ClickResult first = click_cell(s, {6, 6});
    ASSERT_EQ(first.action, ClickAction::picked);
    // Index 2 is the cell ahead, here the hole itself.
    EXPECT_EQ(s.move_list[2].target, (Cell{6, 5}));
    EXPECT_TRUE(s.board.has({6, 5}, CELL_MOVE_TARGET));
    // Picking another rabbit drops the first one's marks.
    ClickResult second = click_cell(s, {2, 2});
    ASSERT_EQ(second.action, ClickAction::picked);
    EXPECT_EQ(second.pick->piece, (PieceRef{PieceKind::rabbit, 1}));
    // The second rabbit's own targets are (2, 1), (2, 3) and (3, 2), so a flag still set at (6, 5)
    // could only be left from the first pick.
    EXPECT_FALSE(s.board.has({6, 5}, CELL_MOVE_TARGET));
    // This cell holds no piece and isn't one of the offered targets, so the click cancels the
    // selection.
    EXPECT_EQ(click_cell(s, {12, 12}).action, ClickAction::reset);
    // Counting over the whole board also catches a mark left on a cell that isn't checked by name.
    int marks = 0;
    for (int x = 0; x < board_length; ++x) {
        for (int y = 0; y < board_hight; ++y) marks += s.board.has({x, y}, CELL_MOVE_TARGET) ? 1 : 0;
    }
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(s.player_state, PlayerState::choose_rabbit);
    // Off the board is an empty cell; with nothing picked only the tint changes.
    EXPECT_EQ(click_cell(s, {-3, 40}).action, ClickAction::idle);
}

TEST(Selection, ResetSkipsTargetsNeverOffered) {
    LevelData l = board_level({"...."});
    add_rabbit(l, {0, 0}, Direction::up);  // only Move_2 can be offered
    l.HOLE = {3, 0};
    LevelState s = new_level_state(l);
    ASSERT_EQ(click_cell(s, {0, 0}).action, ClickAction::picked);
    // A slot with nothing to offer holds the NO_TARGET sentinel, which is not a cell to clear a
    // mark from.
    EXPECT_EQ(s.move_list[0].target, NO_TARGET);
    EXPECT_TRUE(s.move_list[1].enabled);
    // The reset meets both kinds of slot in one pass: slot 0 keeps its sentinel, while slot 1 is
    // disabled and its mark at (1, 0) removed.
    selection_reset(s);
    EXPECT_EQ(s.move_list[0].target, NO_TARGET);
    EXPECT_FALSE(s.move_list[1].enabled);
    EXPECT_FALSE(s.board.has({1, 0}, CELL_MOVE_TARGET));
}

}  // namespace
}  // namespace burrow::rules

// Logs and squirrels: the roll under a departing piece, its blockers (the
// board's edge included), riders, the log over the hole, and squirrels that
// never score and treat the open hole by the variant's rule.
#include <gtest/gtest.h>

#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_rabbit;
using testing::board_level;
using testing::motion_of;
using testing::riders_of;
using testing::open_field;

// A vertical log on (5, 3)..(5, 5), a rabbit on its middle cell facing up.
LevelData log_level() {
    // The hole sits far from the log so that no jump in these tests can score by accident, and
    // every change to the state comes from the move or the roll.
    LevelData l = board_level(open_field(), Variant::wood);
    l.woods.push_back({{{5, 3}, {5, 4}, {5, 5}}, WoodAxis::vertical});
    add_rabbit(l, {5, 4}, Direction::up);
    l.HOLE = {12, 12};
    return l;
}

// The log shifts one cell opposite to the jump: leaving to the left takes x from 5 to 6 on each of
// its cells, while y stays 3, 4 and 5.
TEST(LogRoll, JumpAcrossRollsTheLogTheOtherWay) {
    LevelState s = new_level_state(log_level());
    auto r = play_click(s, {{5, 4}, {4, 4}});  // jump left
    ASSERT_TRUE(r);
    const Motion* roll = motion_of(r->depart, MotionCause::roll);
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->direction, Direction::right);
    const std::vector<Cell> moved{{6, 3}, {6, 4}, {6, 5}};
    // A roll's target is given for the log's first cell only, here (6, 3); the other cells follow
    // by the same offset.
    EXPECT_EQ(roll->to, moved.front());
    EXPECT_EQ(s.pieces.wood_list[0].cells, moved);
    // A log is held twice, as cells in the piece list and as flags on the board, and a roll has to
    // update both or later scans would see wood where none lies.
    for (Cell c : moved) EXPECT_TRUE(s.board.has(c, CELL_WOOD));
    EXPECT_FALSE(s.board.has({5, 4}, CELL_WOOD));
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{4, 4}));  // the jumper is never carried
    // The starting layout kept inside the state must not move with the live pieces.
    EXPECT_EQ(s.start.pieces.wood_list[0].cells.front(), (Cell{5, 3}));
}

TEST(LogRoll, BlockersKeepTheWholeLogInPlace) {
    struct Case {
        const char* name;
        void (*setup)(LevelData&);
    };
    // Each blocker takes just one of the three cells the log needs, (6, 3), (6, 4) or (6, 5), so a
    // check of the first or middle cell alone would fail some case.
    const Case cases[] = {
        {"rabbit", [](LevelData& l) { add_rabbit(l, {6, 5}, Direction::up); }},
        {"object", [](LevelData& l) { l.objects.push_back({6, 3}); }},
        {"squirrel", [](LevelData& l) { l.squirrels.push_back({{6, 4}, Direction::up}); }},
        {"log", [](LevelData& l) { l.woods.push_back({{{6, 5}, {7, 5}}, WoodAxis::horizontal}); }},
    };
    for (const Case& c : cases) {
        // The level is built anew for each case because setup changes it; otherwise blockers would
        // pile up.
        LevelData l = log_level();
        c.setup(l);
        LevelState s = new_level_state(l);
        auto r = play_click(s, {{5, 4}, {4, 4}});
        ASSERT_TRUE(r) << c.name;
        // The log under the jumper is still picked, as index 0, so the empty departure comes from
        // the blocked roll and not from a missed log.
        EXPECT_EQ(s.chosen_wood, 0) << c.name;
        EXPECT_TRUE(r->depart.empty()) << c.name;
        EXPECT_EQ(s.pieces.wood_list[0].cells.front(), (Cell{5, 3})) << c.name;
    }
}

TEST(LogRoll, TheBoardsEdgeBlocksTheRoll) {
    LevelData l = board_level(open_field(), Variant::wood);
    l.woods.push_back({{{21, 3}, {21, 4}}, WoodAxis::vertical});
    add_rabbit(l, {21, 4}, Direction::up);
    l.HOLE = {0, 12};
    LevelState s = new_level_state(l);
    // Jumping left off a log in column 21 would roll it to column 22.
    auto r = play_click(s, {{21, 4}, {20, 4}});
    ASSERT_TRUE(r);
    EXPECT_FALSE(motion_of(r->depart, MotionCause::roll));
    EXPECT_EQ(s.pieces.wood_list[0].cells, (std::vector<Cell>{{21, 3}, {21, 4}}));
}

// Only a jump across the axis rolls a log. Going up from (5, 4) follows the vertical axis, so the
// move is legal and the log stays.
TEST(LogRoll, AlongItsLengthNothingRolls) {
    LevelState s = new_level_state(log_level());
    auto r = play_click(s, {{5, 4}, {5, 3}});  // ahead, onto the log's own cell
    ASSERT_TRUE(r);
    EXPECT_FALSE(motion_of(r->depart, MotionCause::roll));
}

TEST(LogRoll, CarriesRidersOntoCellsWithoutGround) {
    // Ground only in column 5 and 4; the log rolls off the ground to column 6.
    std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
    for (auto& row : rows) row[4] = row[5] = '.';
    LevelData l = board_level(rows, Variant::wood);
    l.woods.push_back({{{5, 3}, {5, 4}}, WoodAxis::vertical});
    add_rabbit(l, {5, 4}, Direction::up);
    // This squirrel shares the log with the jumper but does not move itself, which makes it the
    // one rider counted below.
    l.squirrels.push_back({{5, 3}, Direction::down});
    l.HOLE = {4, 10};
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{5, 4}, {4, 4}});
    ASSERT_TRUE(r && motion_of(r->depart, MotionCause::roll));
    ASSERT_EQ(riders_of(r->depart, motion_of(r->depart, MotionCause::roll)), 1u);
    EXPECT_EQ(s.pieces.squirell_list[0].cell, (Cell{6, 3}));
    EXPECT_TRUE(s.board.has({6, 3}, CELL_SQUIRREL));
    EXPECT_FALSE(s.board.has({5, 3}, CELL_SQUIRREL));
    // The log makes the cell standable: the squirrel can jump back onto (6, 4).
    EXPECT_EQ(classify(s, {6, 4}, PieceKind::squirrel), CellClass::free);
    // The neighbour (7, 4) has neither ground nor log, which shows that the log alone makes (6, 4)
    // standable.
    EXPECT_EQ(classify(s, {7, 4}, PieceKind::squirrel), CellClass::gap);
}

TEST(LogRoll, ALogOverTheHoleStopsScoring) {
    LevelData l = board_level(open_field(), Variant::wood);
    // A log of one cell has no visible direction, so its stored axis decides: horizontal means
    // that jumps up or down roll it.
    l.woods.push_back({{{4, 4}}, WoodAxis::horizontal});
    add_rabbit(l, {6, 4}, Direction::left);
    add_rabbit(l, {5, 4}, Direction::left);
    l.HOLE = {4, 4};
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{5, 4}, {4, 4}});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->land.hole_jump);
    EXPECT_EQ(s.rabbits_left, 2);
    // Jumping up off the horizontal log rolls it down, uncovering the hole.
    ASSERT_TRUE(play_click(s, {{4, 4}, {4, 3}}));
    EXPECT_FALSE(s.board.has({4, 4}, CELL_WOOD));
    // This click only brings the waiting rabbit from (6, 4) to (5, 4), beside the uncovered hole;
    // the next one scores.
    auto score = play_click(s, {{6, 4}, {5, 4}});
    ASSERT_TRUE(score);
    ASSERT_TRUE(play_click(s, {{5, 4}, {4, 4}})->land.hole_jump);
}

TEST(LogRoll, ARiderCarriedOntoTheHoleDoesNotScore) {
    LevelData l = board_level(open_field(), Variant::wood);
    l.woods.push_back({{{5, 3}, {5, 4}}, WoodAxis::vertical});
    add_rabbit(l, {5, 4}, Direction::up);  // jumps left: the log rolls right onto the hole's column
    add_rabbit(l, {5, 3}, Direction::up);  // the rider
    l.HOLE = {6, 3};
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{5, 4}, {4, 4}});
    ASSERT_TRUE(r && motion_of(r->depart, MotionCause::roll));
    // Being carried is not landing: the rider goes from (5, 3) to the hole's cell with the log,
    // yet both rabbits are still left to score.
    EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{6, 3}));
    EXPECT_EQ(s.rabbits_left, 2);
    // The hole and wood flags share the cell. The log covers the hole without erasing it, so
    // rolling away can open it again.
    EXPECT_TRUE(s.board.has({6, 3}, CELL_HOLE));
    EXPECT_TRUE(s.board.has({6, 3}, CELL_WOOD));
}

TEST(Squirrel, NeverScoresButCostsATurn) {
    LevelData l = board_level(open_field(), Variant::lily);
    add_rabbit(l, {0, 0}, Direction::down);
    l.squirrels.push_back({{6, 4}, Direction::left});
    l.HOLE = {5, 4};
    LevelState s = new_level_state(l);
    auto r = play_click(s, {{6, 4}, {5, 4}});  // the lily variant lets it onto the hole
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->land.hole_jump);
    EXPECT_EQ(s.rabbits_left, 1);
    // No budget is set here, so this figure rests on the one board_level gives, less the single
    // turn spent.
    EXPECT_EQ(s.turns_left, 9);
    EXPECT_TRUE(s.hole_open());
    // The hole stays open, but the squirrel standing on it keeps rabbits out.
    EXPECT_EQ(classify(s, {5, 4}, PieceKind::rabbit), CellClass::occupied);
}

TEST(Squirrel, TheOpenHoleIsABarrierInTheWoodVariantOnly) {
    for (Variant v : {Variant::wood, Variant::lily}) {
        LevelData l = board_level(open_field(), v);
        // The rabbit on (7, 4) is there to be leapt over, which makes the hole at (6, 4) the first
        // possible landing cell.
        add_rabbit(l, {7, 4}, Direction::up);
        l.squirrels.push_back({{8, 4}, Direction::left});
        l.HOLE = {6, 4};
        LevelState s = new_level_state(l);
        const auto target = scan_target(s, {8, 4}, Direction::left, PieceKind::squirrel);
        // The same scan from the same cell with the other kind: the kind passed in decides, not
        // the piece standing there.
        const auto rabbit_target = scan_target(s, {8, 4}, Direction::left, PieceKind::rabbit);
        EXPECT_EQ(rabbit_target, (Cell{6, 4}));
        if (v == Variant::wood) {
            // The barrier ends the scan with no target at all; the squirrel does not leap the hole
            // to land beyond it.
            EXPECT_FALSE(target);
        } else {
            EXPECT_EQ(target, (Cell{6, 4}));
        }
    }
}

TEST(Squirrel, WoodScanPassesTheHoleOnlyUnderALogOrWhenClosed) {
    LevelData l = board_level(open_field(), Variant::wood);
    add_rabbit(l, {0, 12}, Direction::up);
    l.squirrels.push_back({{8, 4}, Direction::left});
    l.HOLE = {7, 4};
    l.woods.push_back({{{7, 4}}, WoodAxis::horizontal});
    l.turn_budget = 1;
    LevelState s = new_level_state(l);
    EXPECT_EQ(scan_target(s, {8, 4}, Direction::left, PieceKind::squirrel), (Cell{7, 4}));
    // Only the board's flag is cleared and the log stays in the piece list, so the scan must go by
    // the flags.
    s.board.set({7, 4}, CELL_WOOD, false);
    EXPECT_FALSE(scan_target(s, {8, 4}, Direction::left, PieceKind::squirrel));
    s.board.set({7, 4}, CELL_HOLE, false);  // the lost state's closed hole
    // With both flags off, (7, 4) is an ordinary free cell and the squirrel's nearest target
    // again.
    EXPECT_EQ(scan_target(s, {8, 4}, Direction::left, PieceKind::squirrel), (Cell{7, 4}));
}

}  // namespace
}  // namespace burrow::rules

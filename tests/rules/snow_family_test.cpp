// The snow family side by side: the snow rows run one set of snow and ice rules and differ
// only in their named options. Each case is one small board played in every row that can
// hold it, with what each row must give.
#include <gtest/gtest.h>

#include "CODE/rules/history.h"
#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"
#include "tests/rules/rules_fixture.h"

namespace burrow::rules {
namespace {

using testing::add_ice;
using testing::add_rabbit;
using testing::board_level;
using testing::motion_of;
using testing::open_field;

constexpr Variant SNOW_ROWS[] = {Variant::snow, Variant::snow_wood, Variant::late_snow_wood};

// The targets a squirrel standing on the open hole at (10, 6) is offered, by facing.
struct HoleSquirrelCase {
    Direction facing;
    std::array<bool, 3> snow;       // Move_1, Move_2, Move_3 offered in the snow and late snow-wood rows
    std::array<bool, 3> snow_wood;  // ... in the snow-wood row
};

TEST(SnowFamily, ASquirrelOnTheOpenHoleScansRightAndDownFromItsOwnCellOnlyWithLogs) {
    // Snow-wood squirrels begin their scans toward right and down on their own cell, the
    // open hole there, which is a gap to them: those two scans end at once.
    const HoleSquirrelCase cases[] = {
        {Direction::up, {true, true, true}, {true, false, true}},
        {Direction::down, {true, true, true}, {false, true, false}},
        {Direction::left, {true, true, true}, {false, true, true}},
        {Direction::right, {true, true, true}, {true, false, false}},
    };
    for (const HoleSquirrelCase& c : cases) {
        for (Variant v : SNOW_ROWS) {
            LevelData l = board_level(open_field(), v);
            add_rabbit(l, {2, 2}, Direction::up);
            l.HOLE = {10, 6};
            l.squirrels.push_back({{10, 6}, c.facing});
            LevelState s = new_level_state(l);
            ASSERT_TRUE(s.hole_open());
            const TargetScan scan = piece_targets(s, PieceRef{PieceKind::squirrel, 0});
            const std::array<bool, 3>& want = v == Variant::snow_wood ? c.snow_wood : c.snow;
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(scan.targets[i].has_value(), want[i])
                    << variant_name(v) << " facing " << direction_name(c.facing) << " Move_" << i + 1;
            }
            // Off the hole, or with the hole closed, both rows scan alike.
            s.board.set(l.HOLE, CELL_HOLE, false);
            const TargetScan closed = piece_targets(s, PieceRef{PieceKind::squirrel, 0});
            for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(closed.targets[i].has_value()) << variant_name(v);
        }
    }
}

TEST(SnowFamily, EveryRowFreesSlidesAndPicksAlike) {
    // A rabbit at (1, 6) facing right leaps a snowed-in rabbit onto ice and slides to the
    // plain cell past it; the freed rabbit is picked next with targets, a snowed-in one with
    // none.
    for (Variant v : SNOW_ROWS) {
        std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
        rows[6] = "........";
        LevelData l = board_level(rows, v);
        add_rabbit(l, {1, 6}, Direction::right);
        add_rabbit(l, {2, 6}, Direction::left);
        l.rabbits.back().snow = true;
        add_ice(l, {3, 6});
        add_ice(l, {4, 6});
        l.HOLE = {7, 6};
        LevelState s = new_level_state(l);
        EXPECT_TRUE(piece_targets(s, PieceRef{PieceKind::rabbit, 1}).targets == TargetScan{}.targets) << variant_name(v);
        TurnReport t;
        play_turn(s, move_of(s, PieceRef{PieceKind::rabbit, 0}, {3, 6}), t, true);
        ASSERT_NE(motion_of(t.landing, MotionCause::slide), nullptr) << variant_name(v);
        EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{5, 6})) << variant_name(v);
        ASSERT_NE(motion_of(t.after, MotionCause::free), nullptr) << variant_name(v);
        EXPECT_TRUE(piece_targets(s, PieceRef{PieceKind::rabbit, 1}).targets[2].has_value()) << variant_name(v);
    }
}

TEST(SnowWood, ALogRollCarriesASnowedInRiderThatStaysSnowedInAndUndoPutsItBack) {
    // A vertical log over (5, 5) and (5, 6); a rabbit on (5, 6) jumps left off it, so the
    // log rolls right, with the snowed-in rabbit on (5, 5). Nothing slides, though the log
    // rolls onto ice.
    LevelData l = board_level(open_field(), Variant::snow_wood);
    add_rabbit(l, {5, 6}, Direction::left);
    add_rabbit(l, {5, 5}, Direction::up);
    l.rabbits.back().snow = true;
    l.woods.push_back({{{5, 5}, {5, 6}}, WoodAxis::vertical});
    add_ice(l, {6, 5});
    add_ice(l, {6, 6});
    l.HOLE = {20, 12};
    LevelState s = new_level_state(l);
    TurnReport t;
    play_turn(s, move_of(s, PieceRef{PieceKind::rabbit, 0}, {4, 6}), t, true);
    ASSERT_NE(motion_of(t.depart, MotionCause::roll), nullptr);
    EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{6, 5}));
    EXPECT_TRUE(s.pieces.rabbit_list[1].snow);
    EXPECT_EQ(motion_of(t.landing, MotionCause::slide), nullptr);
    EXPECT_TRUE(s.board.has({6, 5}, CELL_WOOD) && s.board.has({6, 5}, CELL_RABBIT));
    undo(s);
    EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{5, 5}));
    EXPECT_TRUE(s.pieces.rabbit_list[1].snow);
    EXPECT_EQ(s.pieces.wood_list[0].cells, (std::vector<Cell>{{5, 5}, {5, 6}}));
    EXPECT_TRUE(s.board.has({5, 5}, CELL_WOOD) && !s.board.has({6, 5}, CELL_WOOD));
}

// Where a slide meets a log: the snow-wood row passes over one on ground and stops before one
// over a gap (no ground); the late row enters only clear ground, so any log stops it.
TEST(SnowFamily, ASlideMeetsALogByTheRowsIceStops) {
    struct Case {
        Variant row;
        bool log_over_gap;
        Cell end;
    };
    for (const Case c : {Case{Variant::snow_wood, false, {7, 6}}, Case{Variant::snow_wood, true, {4, 6}},
                         Case{Variant::late_snow_wood, false, {4, 6}}, Case{Variant::late_snow_wood, true, {4, 6}}}) {
        const bool log_over_gap = c.log_over_gap;
        std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
        rows[6] = "..........";
        if (log_over_gap) rows[6][5] = ' ';
        LevelData l = board_level(rows, c.row);
        add_rabbit(l, {1, 6}, Direction::right);
        add_rabbit(l, {2, 6}, Direction::up);
        for (int x = 3; x <= 6; ++x) add_ice(l, {x, 6});
        if (log_over_gap) l.layers[1].rows[6][5] = ' ';  // no ice there either: a log over a gap
        l.woods.push_back({{{5, 6}}, WoodAxis::vertical});
        l.HOLE = {9, 6};
        LevelState s = new_level_state(l);
        TurnReport t;
        play_turn(s, move_of(s, PieceRef{PieceKind::rabbit, 0}, {3, 6}), t, true);
        EXPECT_EQ(s.pieces.rabbit_list[0].cell, c.end) << variant_name(c.row) << " log over a gap " << log_over_gap;
    }
}

// A log rolled onto the hole covers it in both rows with logs: a rabbit that lands there
// after the roll stands on the log and scores nothing.
TEST(SnowFamily, ALogRolledOntoTheHoleBlocksTheScore) {
    for (Variant row : {Variant::snow_wood, Variant::late_snow_wood}) {
        SCOPED_TRACE(variant_name(row));
        LevelData l = board_level(open_field(), row);
        l.woods.push_back({{{5, 3}, {5, 4}}, WoodAxis::vertical});
        add_rabbit(l, {5, 4}, Direction::up);    // jumps left off the log: it rolls right
        add_rabbit(l, {7, 4}, Direction::left);  // then hops onto the covered hole
        l.HOLE = {6, 4};
        LevelState s = new_level_state(l);
        TurnReport t;
        play_turn(s, move_of(s, PieceRef{PieceKind::rabbit, 0}, {4, 4}), t, true);
        ASSERT_NE(motion_of(t.depart, MotionCause::roll), nullptr);
        ASSERT_EQ(s.pieces.wood_list[0].cells, (std::vector<Cell>{{6, 3}, {6, 4}}));
        play_turn(s, move_of(s, PieceRef{PieceKind::rabbit, 1}, {6, 4}), t, true);
        EXPECT_FALSE(t.land.hole_jump);
        EXPECT_FALSE(t.score.scored);
        EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{6, 4}));
        EXPECT_EQ(s.rabbits_left, 2);
    }
}

}  // namespace
}  // namespace burrow::rules

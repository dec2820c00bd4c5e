// Snow and ice: snowed-in rabbits are freed at the end of a move that leaps over them
// (nearest first), a snowed-in rabbit is picked with nothing to move to, and a piece that
// ends an ordinary jump on ice slides on over the free ice and one cell of plain ground.
#include <gtest/gtest.h>

#include "CODE/rules/history.h"
#include "CODE/rules/ice_slide.h"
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

// Row 6 of a snow board from text: '.' ground, 'i' ice, 'p' powder on ground, 'I' ice with
// no ground under it, ' ' a gap, 'r' a rabbit, 's' a snowed-in rabbit, 'q' a squirrel,
// 'o' an obstacle, 'H' the hole on ground, 'h' the hole on ice. Rabbits and squirrels face up; other rows
// are gaps, but for the hole's default far off in the corner of row 0.
LevelData snow_row(const std::string& row, Variant variant = Variant::snow) {
    std::vector<std::string> grass(board_hight, std::string(board_length, ' '));
    grass[0][21] = '.';
    for (size_t x = 0; x < row.size(); ++x) {
        if (row[x] != ' ' && row[x] != 'I') grass[6][x] = '.';
    }
    LevelData l = board_level(grass, variant);
    l.HOLE = {21, 0};
    for (size_t x = 0; x < row.size(); ++x) {
        const Cell c{static_cast<int>(x), 6};
        switch (row[x]) {
            case 'i':
            case 'I': add_ice(l, c); break;
            case 'p': add_ice(l, c, true); break;
            case 'r': add_rabbit(l, c, Direction::up); break;
            case 's':
                add_rabbit(l, c, Direction::up);
                l.rabbits.back().snow = true;
                break;
            case 'q': l.squirrels.push_back({c, Direction::up}); break;
            case 'o': l.objects.push_back(c); break;
            case 'H': l.HOLE = c; break;
            case 'h':
                add_ice(l, c);
                l.HOLE = c;
                break;
            default: break;
        }
    }
    l.object_looks.assign(l.objects.size(), "rock");
    return l;
}

// A jump of the piece on `from` to `to` (one of its targets), whole.
TurnReport jump(LevelState& s, PieceKind kind, Cell from, Cell to) {
    const auto& list = s.list(kind);
    int index = 0;
    while (list[static_cast<size_t>(index)].cell != from) ++index;
    TurnReport t;
    play_turn(s, move_of(s, PieceRef{kind, index}, to), t, true);
    return t;
}

struct SlideCase {
    const char* name;
    std::string row;  // a rabbit at (1, 6) leaps the rabbit at (2, 6) and lands on (3, 6)
    std::optional<Cell> end;  // no value: no slide
    int counter;
};

class IceSlideTable : public ::testing::TestWithParam<SlideCase> {};

// The snow rows slide alike on these boards (no log on them).
TEST_P(IceSlideTable, TheSlideEndsWhereItsCellsSayWithTheCounterAndSpeed) {
    for (Variant variant : {Variant::snow, Variant::snow_wood, Variant::late_snow_wood}) {
        SCOPED_TRACE(variant_name(variant));
        const SlideCase& c = GetParam();
        LevelData l = snow_row(c.row, variant);
        LevelState s = new_level_state(l);
        s.pieces.rabbit_list[0].direction = Direction::right;
        const TurnReport t = jump(s, PieceKind::rabbit, {1, 6}, {3, 6});
        const Motion* slide = motion_of(t.landing, MotionCause::slide);
        ASSERT_EQ(slide != nullptr, c.end.has_value()) << c.row;
        const Cell rests = c.end.value_or(Cell{3, 6});
        EXPECT_EQ(s.pieces.rabbit_list[0].cell, rests);
        EXPECT_TRUE(s.board.has(rests, CELL_RABBIT));
        if (rests != Cell{3, 6}) {
            EXPECT_FALSE(s.board.has({3, 6}, CELL_RABBIT));
        }
        if (!slide) continue;
        EXPECT_EQ(slide->from, (Cell{3, 6}));
        EXPECT_EQ(slide->to, *c.end);
        EXPECT_EQ(slide->direction, Direction::right);
        EXPECT_EQ(ice_slide_counter(slide->length, s.ice.has(slide->to)), c.counter);
        EXPECT_EQ(ice_slide_speed(c.counter), 50 * (c.counter + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IceSlideTable,
    ::testing::Values(
        SlideCase{"landing_on_ground_never_slides", ".rr.i..", std::nullopt, 0},
        SlideCase{"ice_then_ground", ".rri...", Cell{4, 6}, 1},
        SlideCase{"ice_ice_then_ground", ".rrii..", Cell{5, 6}, 3},
        SlideCase{"three_ice_then_ground", ".rriii..", Cell{6, 6}, 5},
        SlideCase{"ice_up_to_a_gap", ".rrii ..", Cell{4, 6}, 2},
        SlideCase{"ice_up_to_an_obstacle", ".rriiio.", Cell{5, 6}, 4},
        SlideCase{"ice_up_to_a_rabbit", ".rriir", Cell{4, 6}, 2},
        SlideCase{"ice_up_to_a_snowed_in_rabbit", ".rriis", Cell{4, 6}, 2},
        SlideCase{"ice_up_to_a_squirrel", ".rriiiq", Cell{5, 6}, 4},
        SlideCase{"first_cell_blocked_no_slide", ".rrio.", std::nullopt, 0},
        SlideCase{"first_cell_a_gap_no_slide", ".rri ..", std::nullopt, 0},
        SlideCase{"ice_without_ground_under_it", ".rrIII.", Cell{6, 6}, 5},
        SlideCase{"powder_is_not_ice", ".rrp...", std::nullopt, 0},
        SlideCase{"ice_then_powder_ends_on_the_powder", ".rrip..", Cell{4, 6}, 1},
        SlideCase{"ice_to_the_board_edge", ".rriiiiiiiiiiiiiiiiiii", Cell{21, 6}, 36},
        SlideCase{"crosses_the_hole_on_ice", ".rrihi.", Cell{6, 6}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IceSlide, TheHoleOnPlainGroundStopsTheSlideAndScoresNothing) {
    LevelData l = snow_row(".rriH..");
    LevelState s = new_level_state(l);
    s.pieces.rabbit_list[0].direction = Direction::right;
    const TurnReport t = jump(s, PieceKind::rabbit, {1, 6}, {3, 6});
    ASSERT_NE(motion_of(t.landing, MotionCause::slide), nullptr);
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{4, 6})) << "the rabbit stands on the hole";
    EXPECT_FALSE(t.score.scored);
    EXPECT_EQ(s.rabbits_left, 2);
    EXPECT_TRUE(s.hole_open());
}

TEST(IceSlide, AHoleJumpOntoIceScoresAndNeverSlides) {
    LevelData l = snow_row(".rr....");
    add_ice(l, {3, 6});
    add_ice(l, {4, 6});
    l.HOLE = {3, 6};
    LevelState s = new_level_state(l);
    s.pieces.rabbit_list[0].direction = Direction::right;
    const TurnReport t = jump(s, PieceKind::rabbit, {1, 6}, {3, 6});
    EXPECT_TRUE(t.score.scored);
    EXPECT_TRUE(t.landing.empty());
}

TEST(IceSlide, ASquirrelSlidesToo) {
    LevelData l = snow_row(".qrii..");
    LevelState s = new_level_state(l);
    s.pieces.squirell_list[0].direction = Direction::right;
    const TurnReport t = jump(s, PieceKind::squirrel, {1, 6}, {3, 6});
    ASSERT_NE(motion_of(t.landing, MotionCause::slide), nullptr);
    EXPECT_EQ(s.pieces.squirell_list[0].cell, (Cell{5, 6}));
    EXPECT_TRUE(s.board.has({5, 6}, CELL_SQUIRREL));
    EXPECT_FALSE(s.board.has({3, 6}, CELL_SQUIRREL));
}

TEST(IceSlide, InTheLostStateTheHoleCellIsPlainIceAndALandingThereSlides) {
    LevelData l = snow_row(".rr....");
    add_ice(l, {3, 6});
    l.HOLE = {3, 6};
    l.turn_budget = 1;
    LevelState s = new_level_state(l);
    s.pieces.rabbit_list[1].direction = Direction::left;
    jump(s, PieceKind::rabbit, {2, 6}, {0, 6});  // spends the budget: lost, the hole closes
    ASSERT_TRUE(s.lost());
    s.pieces.rabbit_list[0].direction = Direction::right;
    s.pieces.rabbit_list[1].direction = Direction::right;
    const TurnReport t = jump(s, PieceKind::rabbit, {1, 6}, {3, 6});
    EXPECT_FALSE(t.score.scored);
    EXPECT_NE(motion_of(t.landing, MotionCause::slide), nullptr);
    EXPECT_EQ(s.pieces.rabbit_list[0].cell, (Cell{4, 6}));
}

TEST(Snow, ALeapFreesTheSnowedInRabbitsItPassesOverNearestFirstAtTheEndOfTheMove) {
    // A rabbit at (1, 6) leaps a free rabbit, two snowed-in ones and a squirrel.
    LevelData l = snow_row(".rsrsq.");
    LevelState s = new_level_state(l);
    s.pieces.rabbit_list[0].direction = Direction::right;
    TurnReport t;
    play_turn(s, move_of(s, PieceRef{PieceKind::rabbit, 0}, {6, 6}), t, true);
    ASSERT_EQ(t.after.size(), 2u);
    EXPECT_EQ(t.after[0].cause, MotionCause::free);
    EXPECT_EQ(t.after[0].piece, (PieceRef{PieceKind::rabbit, 1}));
    EXPECT_EQ(t.after[1].piece, (PieceRef{PieceKind::rabbit, 3}));
    EXPECT_FALSE(s.pieces.rabbit_list[1].snow);
    EXPECT_FALSE(s.pieces.rabbit_list[3].snow);
    EXPECT_EQ(s.pieces.rabbit_list[1].cell, (Cell{2, 6})) << "freed where it stands";
    EXPECT_FALSE(s.undo_list.back().pieces.rabbit_list[1].snow) << "the snapshot holds the freeing";
    // Undo snows them in again; a later leap frees them again.
    undo(s);
    EXPECT_TRUE(s.pieces.rabbit_list[1].snow);
    EXPECT_TRUE(s.pieces.rabbit_list[3].snow);
}

TEST(Snow, NothingIsFreedWithoutALeapOverIt) {
    for (const char* row : {".r.s..", ".rris."}) {
        // A jump that lands next to a snowed-in rabbit, and a slide that stops before one.
        LevelData l = snow_row(row);
        LevelState s = new_level_state(l);
        s.pieces.rabbit_list[0].direction = Direction::right;
        const Cell to = std::string(row) == ".r.s.." ? Cell{2, 6} : Cell{3, 6};
        const TurnReport t = jump(s, PieceKind::rabbit, {1, 6}, to);
        EXPECT_EQ(motion_of(t.after, MotionCause::free), nullptr) << row;
        EXPECT_TRUE(s.pieces.rabbit_list.back().snow) << row;
    }
}

TEST(Snow, ASquirrelsLeapAndAHoleJumpFreeToo) {
    LevelData squirrel = snow_row(".qs...");
    LevelState s = new_level_state(squirrel);
    s.pieces.squirell_list[0].direction = Direction::right;
    jump(s, PieceKind::squirrel, {1, 6}, {3, 6});
    EXPECT_FALSE(s.pieces.rabbit_list[0].snow);

    LevelData hole = snow_row(".rsH..");
    LevelState h = new_level_state(hole);
    h.pieces.rabbit_list[0].direction = Direction::right;
    const TurnReport t = jump(h, PieceKind::rabbit, {1, 6}, {3, 6});
    EXPECT_TRUE(t.score.scored);
    EXPECT_FALSE(h.pieces.rabbit_list[1].snow);
}

TEST(Snow, ASnowedInRabbitIsPickedWithNothingToMoveTo) {
    LevelData l = snow_row(".rs...");
    LevelState s = new_level_state(l);
    s.pieces.rabbit_list[1].direction = Direction::right;
    const ClickResult click = click_cell(s, {2, 6});
    ASSERT_EQ(click.action, ClickAction::picked);
    EXPECT_EQ(s.player_state, PlayerState::choose_move);
    for (const MoveEntry& m : s.move_list) EXPECT_FALSE(m.enabled);
    EXPECT_EQ(click_cell(s, {5, 6}).action, ClickAction::reset);
}

TEST(Snow, TheLosingMoveFreesAfterTheLoseStepAndRestartSnowsEveryoneInAgain) {
    LevelData l = snow_row(".rs...");
    l.turn_budget = 1;
    LevelState s = new_level_state(l);
    s.pieces.rabbit_list[0].direction = Direction::right;
    const TurnReport t = jump(s, PieceKind::rabbit, {1, 6}, {3, 6});
    EXPECT_TRUE(t.lose.lost);
    EXPECT_FALSE(s.pieces.rabbit_list[1].snow);
    EXPECT_FALSE(s.undo_list.back().pieces.rabbit_list[1].snow);
    restart(s);
    EXPECT_TRUE(s.pieces.rabbit_list[1].snow);
    EXPECT_TRUE(s.hole_open());
    undo(s);
    EXPECT_FALSE(s.pieces.rabbit_list[1].snow) << "undo of the restart brings back the lost turn";
    EXPECT_TRUE(s.lost());
}

}  // namespace
}  // namespace burrow::rules

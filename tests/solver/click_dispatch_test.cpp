// The search's moves are the click dispatch's: a cell holding a rabbit and a
// squirrel is a rabbit's cell to the player, so only the rabbit moves from it,
// and every shortest win found replays through the clicks.
#include <gtest/gtest.h>

#include "CODE/rules/replay.h"
#include "tests/rules/rules_fixture.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

// A pad shuttles down and up column 19 and carries a squirrel onto the
// rabbit's path; a search that let the squirrel move from the rabbit's cell
// found an 11-move "win" whose eighth click moves the rabbit instead.
LevelData shared_cell_board() {
    std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
    for (Cell c : {Cell{21, 3}, Cell{18, 4}, Cell{19, 4}, Cell{21, 4}, Cell{20, 5}, Cell{21, 5}, Cell{19, 6},
                   Cell{20, 6}, Cell{18, 7}, Cell{19, 7}, Cell{20, 8}, Cell{21, 8}}) {
        rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = '.';
    }
    LevelData l = board_level(rows, Variant::lily);
    add_rabbit(l, {21, 3}, Direction::down);
    l.squirrels.push_back({{18, 4}, Direction::down});
    l.lilies.push_back({{19, 5}, Direction::down});
    l.rotators.push_back({{19, 5}, Direction::down});
    l.rotators.push_back({{19, 8}, Direction::up});
    l.HOLE = {21, 8};
    l.turn_budget = 11;
    return l;
}

TEST(ClickDispatch, NoMoveFromACellWhoseClickPicksAnotherPiece) {
    const LevelData level = shared_cell_board();
    // No click sequence wins it within 11 (nor within 20).
    for (int depth : {11, 20}) {
        SearchLimits limits;
        limits.max_depth = depth;
        EXPECT_FALSE(solve(level, limits).won) << depth;
        EXPECT_FALSE(plain_solve(level, limits).won) << depth;
    }
}

}  // namespace
}  // namespace burrow::solver

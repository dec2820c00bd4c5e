// The search's cap on positions is the level's: a level no depth wins, with a budget of
// many turns, deepens round after round, and the rounds' positions together reach the cap.
#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

// Two rabbits on an island of three rows, a strait of five, the hole beyond: the one ring
// floats mid-strait, where no rabbit can step onto it, so no depth wins, yet the bound (a
// ring two paddles from the shore) lets every round search the island again.
LevelData stranded() {
    std::vector<std::string> rows(board_hight, std::string(board_length, 'c'));
    for (int y = 5; y <= 7; ++y) rows[static_cast<size_t>(y)].replace(0, 22, "ccccc....     ....cccc");
    LevelData level = board_level(rows, Variant::ring);
    add_rabbit(level, {5, 6}, Direction::right);
    add_rabbit(level, {7, 5}, Direction::down);
    level.swim_rings.push_back({{11, 6}});
    level.HOLE = {15, 6};
    level.turn_budget = MAX_TURN_BUDGET;
    return level;
}

TEST(SearchLimits, TheCapCountsEveryDeepeningRound) {
    const LevelData level = stranded();
    // One round to the whole budget: no win at any depth, and the largest round there is.
    SearchLimits limits;
    limits.threads = 1;
    limits.deepen = false;
    const SearchResult deepest = solve(level, limits);
    ASSERT_FALSE(deepest.won);
    ASSERT_FALSE(deepest.gave_up);

    // Each round stays well under the cap; a round a turn, up to the budget, would not.
    limits.deepen = true;
    limits.max_states = 20 * deepest.states;
    const SearchResult capped = solve(level, limits);
    EXPECT_FALSE(capped.won);
    EXPECT_TRUE(capped.gave_up);
    EXPECT_GT(capped.searched, limits.max_states);
    EXPECT_LE(capped.searched, limits.max_states + deepest.states) << "it gives up in the round that passes the cap";
}

}  // namespace
}  // namespace burrow::solver

// Dead pieces on boards small enough to count by hand: a rabbit whose own moves the win
// spends is never dead, a rabbit the win only leaps over can be, and an obstacle off the
// rabbits' way is.
#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"
#include "tools/solver/dead_pieces.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

struct Pieces {
    const char* what;
    std::vector<std::pair<Cell, Direction>> rabbits;
    std::vector<Cell> objects;
    Cell hole;
    int shortest;
    std::vector<std::string> dead;
};

const Pieces CASES[] = {
    // Each walks two cells into the hole from its side: four moves, and either alone wins
    // in two.
    {"two rabbits that each walk in", {{{1, 6}, Direction::right}, {{5, 6}, Direction::left}}, {}, {3, 6}, 4, {}},
    // The same with a rock on a patch of its own: it changes nothing.
    {"a rock off the way", {{{1, 6}, Direction::right}, {{5, 6}, Direction::left}}, {{20, 0}}, {3, 6}, 4, {"Object_1"}},
    // The back rabbit leaps over the front one into the hole, which then steps in: two
    // moves, one win. Alone, the back rabbit also takes two moves in one way, so the front
    // one is dead; alone, the front one takes one, so the back one is not.
    {"a rabbit only leapt over", {{{1, 6}, Direction::right}, {{2, 6}, Direction::right}}, {}, {3, 6}, 2, {"Rabbit_2"}},
};

TEST(DeadPieces, NamedAsTheirRemovalShows) {
    for (const Pieces& c : CASES) {
        std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
        rows[6].replace(0, 7, ".......");
        rows[0][20] = '.';
        LevelData level = board_level(rows);
        for (const auto& [cell, facing] : c.rabbits) add_rabbit(level, cell, facing);
        level.objects = c.objects;
        level.HOLE = c.hole;
        level.turn_budget = c.shortest;
        const SearchResult full = solve(level);
        ASSERT_TRUE(full.won) << c.what;
        EXPECT_EQ(full.shortest, c.shortest) << c.what;
        EXPECT_EQ(dead_pieces(level, full), c.dead) << c.what;
    }
}

}  // namespace
}  // namespace burrow::solver

// The level tools on water: the key holds the rings (and the crabs of the crab variant),
// the search paddles them, and the move bound never asks more moves than a ring crossing
// takes.
#include <gtest/gtest.h>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/move.h"
#include "tests/rules/rules_fixture.h"
#include "tools/solver/move_bound.h"
#include "tools/solver/player_moves.h"
#include "tools/solver/position_key.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

// One row of the board between cliffs: '.' ground, ' ' water, 'c' cliff.
LevelData corridor(const std::string& row6) {
    std::vector<std::string> rows(board_hight, std::string(board_length, 'c'));
    rows[6].replace(0, row6.size(), row6);
    return board_level(rows, Variant::ring);
}

struct Crossing {
    const char* what;
    const char* row6;
    std::vector<Cell> rabbits;  // all facing right
    std::vector<Cell> rings;
    Cell hole;
    int shortest;
    int paddles;  // in every shortest win
};

const Crossing CROSSINGS[] = {
    // Onto the ring, four paddles over the water, then on to the hole: 1 + 1 + 4 + 1.
    {"paddled across", "ccccc....     ....cccc", {{7, 6}}, {{9, 6}}, {14, 6}, 7, 4},
    // The back rabbit lands on the ring, the front one leaps over it, and they leapfrog
    // into the hole: five moves, none of them a paddle.
    {"leapt over a rabbit on the ring", "ccccc... ...cccccccccc", {{7, 6}, {6, 6}}, {{8, 6}}, {11, 6}, 5, 0},
};

TEST(SwimRingSearch, ShortestCrossings) {
    for (const Crossing& c : CROSSINGS) {
        LevelData level = corridor(c.row6);
        for (Cell r : c.rabbits) add_rabbit(level, r, Direction::right);
        for (Cell r : c.rings) level.swim_rings.push_back({r});
        level.HOLE = c.hole;
        level.turn_budget = c.shortest;

        const SearchResult fast = solve(level);
        const SearchResult plain = plain_solve(level);
        ASSERT_TRUE(fast.won) << c.what;
        EXPECT_EQ(fast.shortest, c.shortest) << c.what;
        EXPECT_EQ(plain.shortest, c.shortest) << c.what;
        EXPECT_EQ(fast.shortest_wins, plain.shortest_wins) << c.what;
        SearchLimits shorter;
        shorter.max_depth = c.shortest - 1;
        EXPECT_FALSE(solve(level, shorter).won) << c.what;

        // Along the stored win the bound never passes the moves still to play.
        LevelState s = new_level_state(level);
        const MoveBound bound(s);
        int paddles = 0;
        for (std::size_t i = 0; i < fast.solution.size(); ++i) {
            EXPECT_LE(bound(s), c.shortest - static_cast<int>(i)) << c.what << " move " << i;
            const auto move = play_click(s, fast.solution[i]);
            ASSERT_TRUE(move) << c.what << " move " << i;
            paddles += move->land.paddle ? 1 : 0;
        }
        EXPECT_TRUE(s.victory) << c.what;
        EXPECT_EQ(paddles, c.paddles) << c.what;
    }
}

// The ferry layouts of tests/solver/ferry_layouts: rings that must travel before the
// rabbits can use them (their figures are in world1_figures_test.cpp).
LevelData load_ferry(const char* file) {
    const std::string path = std::string(BURROW_DATA_DIR) + "/tests/solver/ferry_layouts/" + file;
    const LoadResult loaded = load_level(path);
    EXPECT_TRUE(loaded) << loaded.error->text();
    return loaded ? *loaded.level : LevelData{};
}

TEST(SwimRingSearch, BoundCountsTheRingsTravel) {
    // A lone rabbit on the middle island of the ferry layout, beside the second channel,
    // with the rings still in the first: a ring needs seven paddles to reach water beside
    // the hole's island, and the rabbit one move more to leave the water at least.
    LevelData level = load_ferry("ferry_2.json");
    level.rabbits = {{{11, 6}, Direction::right}};
    level.rabbit_count = 1;
    level.solution.clear();
    LevelState s = new_level_state(level);
    const int bound = MoveBound(s)(s);
    EXPECT_GE(bound, 8);
    const SearchResult r = solve(level);
    ASSERT_TRUE(r.won);
    EXPECT_LE(bound, r.shortest);
}

TEST(SwimRingSearch, KeyHoldsTheRingsInAnyOrder) {
    PieceLists start;
    start.rabbit_list = {{{3, 4}, Direction::up}, {{5, 6}, Direction::left}};
    start.swim_ring_list = {{{9, 6}}, {{2, 2}}, {{21, 12}}};
    const KeyCodec codec(start);
    const auto key = codec.encode<2>(start);

    PieceLists back = start;
    back.swim_ring_list = {{{0, 0}}, {{0, 0}}, {{0, 0}}};
    codec.decode(key, back);
    std::vector<Cell> cells;
    for (const SwimRingEntry& r : back.swim_ring_list) cells.push_back(r.cell);
    EXPECT_EQ(cells, (std::vector<Cell>{{2, 2}, {9, 6}, {21, 12}}));
    EXPECT_EQ(back.rabbit_list, start.rabbit_list);

    PieceLists shuffled = start;
    std::swap(shuffled.swim_ring_list[0], shuffled.swim_ring_list[2]);
    EXPECT_EQ(codec.encode<2>(shuffled), key);
    PieceLists paddled = start;
    paddled.swim_ring_list[1].cell = {2, 3};
    EXPECT_FALSE(codec.encode<2>(paddled) == key);
}

TEST(SwimRingSearch, KeyHoldsCrabsInListOrderWithTheirLanes) {
    PieceLists start;
    start.rabbit_list = {{{3, 4}, Direction::up}};
    start.swim_ring_list = {{{9, 6}}};
    start.crab_list = {{{5, 5}, Direction::right}, {{2, 8}, Direction::up}};
    const KeyCodec codec(start);
    const auto key = codec.encode<1>(start);
    PieceLists back = start;
    back.crab_list = {{{0, 0}, Direction::none}, {{0, 0}, Direction::none}};
    codec.decode(key, back);
    EXPECT_EQ(back, start);

    // Crabs step in list order, so swapping two is another position, as is a lane turned.
    PieceLists swapped = start;
    std::swap(swapped.crab_list[0], swapped.crab_list[1]);
    EXPECT_FALSE(codec.encode<1>(swapped) == key);
    PieceLists turned = start;
    turned.crab_list[1].lane = Direction::down;
    EXPECT_FALSE(codec.encode<1>(turned) == key);
}

}  // namespace
}  // namespace burrow::solver

// Dead pieces on boards small enough to count by hand: a rabbit whose own moves the win
// spends is never dead, a rabbit the win only leaps over can be, an obstacle off the
// rabbits' way is, and so is one that only takes a win away; a kind whose pieces all go
// with the shortest win unchanged does not matter, and so do snow and ice that change
// nothing.
#include <gtest/gtest.h>

#include "tests/rules/rules_fixture.h"
#include "tools/solver/dead_pieces.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

// Solves `level` at its budget: it is won, in `shortest` moves, with `dead` the dead pieces.
SearchResult expect_shortest_and_dead(const LevelData& level, int shortest, const std::vector<std::string>& dead,
                                      const std::string& what) {
    const SearchResult full = solve(level);
    EXPECT_TRUE(full.won) << what;
    if (!full.won) return full;
    EXPECT_EQ(full.shortest, shortest) << what;
    EXPECT_EQ(dead_pieces(level, full), dead) << what;
    return full;
}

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
        expect_shortest_and_dead(level, c.shortest, c.dead, c.what);
    }
}

// Two rows, x 0 to 6: a rabbit at (0,5) facing right, the hole at (2,6). Its wins in three
// moves: (1,5) (2,5) down into the hole; (1,5) down to (1,6), right into it; (0,6) down,
// (1,6) right, on into it. None in two. A rock on (0,6) takes the third away (down from
// (0,5) is then a gap) and opens nothing: the shortest stays 3 with two wins instead of
// three, so the rock changes only the count and is dead. Two squirrels shut in a patch of
// their own change nothing, each or both: each is dead and so is their kind.
LevelData two_rows(Variant variant) {
    std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
    rows[5].replace(0, 7, ".......");
    rows[6].replace(0, 7, ".......");
    rows[0].replace(20, 2, "..");
    return board_level(rows, variant);
}

struct Shaping {
    const char* what;
    std::vector<Cell> objects;
    std::vector<std::pair<Cell, Direction>> squirrels;
    int shortest;
    std::uint64_t wins;
    std::vector<std::string> dead;
};

const Shaping SHAPING[] = {
    {"three ways in", {}, {}, 3, 3, {}},
    {"a rock that only shuts one way", {{0, 6}}, {}, 3, 2, {"Object_1"}},
    {"squirrels shut away", {}, {{{20, 0}, Direction::right}, {{21, 0}, Direction::left}}, 3, 3,
     {"Squirell_1", "Squirell_2", "Squirell"}},
};

TEST(DeadPieces, OnlyTheShortestLengthMakesAPieceOrAKindLive) {
    for (const Shaping& c : SHAPING) {
        LevelData level = two_rows(Variant::wood);
        add_rabbit(level, {0, 5}, Direction::right);
        level.objects = c.objects;
        for (const auto& [cell, facing] : c.squirrels) level.squirrels.push_back({cell, facing});
        level.HOLE = {2, 6};
        level.turn_budget = c.shortest;
        EXPECT_EQ(expect_shortest_and_dead(level, c.shortest, c.dead, c.what).shortest_wins, c.wins) << c.what;
    }
}

// Two rows, x 0 to 6, and ice on a patch of its own at (21,0). A rabbit snowed in at (1,6)
// facing down, beside the hole at (0,6); a free rabbit at (1,5) facing down, which must go
// round, (2,5) (2,6), and leap over the snowed-in one into the hole to free it: 4 moves.
// Started free, the lower one steps in at once and the other follows round: 3. The ice
// there changes nothing; ice from (1,6) to (4,6) carries a lone rabbit at (0,6) to (5,6),
// next to the hole at (6,6): 2 moves, 6 on plain ground. A snowed-in rabbit the other
// leaps over into the hole anyway, then hops in: 2 moves, snowed in or not (and, only
// leapt over, that rabbit is dead as well).
struct Features {
    const char* what;
    std::vector<PieceEntry> rabbits;
    std::vector<Cell> ice;
    Cell hole;
    int shortest;
    std::vector<std::string> dead;
};

const Features FEATURES[] = {
    {"a snowed-in rabbit to free", {{{1, 6}, Direction::down, true}, {{1, 5}, Direction::down}}, {{21, 0}}, {0, 6}, 4,
     {"ice"}},
    {"ice that carries", {{{0, 6}, Direction::right}}, {{1, 6}, {2, 6}, {3, 6}, {4, 6}}, {6, 6}, 2, {}},
    {"snow on a rabbit that is leapt over anyway",
     {{{0, 6}, Direction::right}, {{1, 6}, Direction::right, true}}, {}, {2, 6}, 2, {"Rabbit_2", "snow"}},
};

TEST(DeadPieces, SnowAndIceMatterOnlyWhenTheyChangeTheShortestLength) {
    for (const Features& c : FEATURES) {
        LevelData level = two_rows(Variant::snow);
        level.rabbits = c.rabbits;
        level.rabbit_count = static_cast<int>(c.rabbits.size());
        for (Cell cell : c.ice) add_ice(level, cell);
        level.HOLE = c.hole;
        level.turn_budget = c.shortest;
        expect_shortest_and_dead(level, c.shortest, c.dead, c.what);
    }
}

TEST(DeadPieces, NotesExplainAKindByItsNameAlone) {
    LevelData level;
    level.notes = "Crab_1 walks for show.";
    EXPECT_TRUE(notes_explain(level, "Crab_1"));
    EXPECT_FALSE(notes_explain(level, "Crab"));
    level.notes = "The Crab pieces only guard the shore.";
    EXPECT_TRUE(notes_explain(level, "Crab"));
    EXPECT_FALSE(notes_explain(level, "Crab_1"));
    // Snow levels speak of ice anyway: only the whole line explains it.
    const PieceRemoval ice{"ice", Removed::feature, {}, -1, {}};
    level.notes = "Ice carries the squirrel.";
    EXPECT_FALSE(notes_explain(level, ice));
    level.notes = "The ice does not matter: it is there for the look.";
    EXPECT_TRUE(notes_explain(level, ice));
}

}  // namespace
}  // namespace burrow::solver

// The search's answers on world 1 as it was first made (kept here, since
// several of its levels were re-made since): shortest lengths and win counts
// as the first, single-threaded search found them, and move sets beside them.
#include <gtest/gtest.h>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/replay.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

struct Figures {
    const char* file;
    int shortest;
    std::uint64_t wins;
    std::uint64_t move_sets;
    bool heavy;  // seconds of search: left to the plain build
};

constexpr Figures WORLD_1_FIRST[] = {
    {"level_1_1.json", 1, 1, 1, false},       {"level_1_2.json", 5, 1, 1, false},
    {"level_1_3.json", 9, 1, 1, false},       {"level_1_4.json", 7, 1, 1, false},
    {"level_1_5.json", 6, 1, 1, false},       {"level_1_6.json", 18, 3, 1, false},
    {"level_1_7.json", 24, 96'362, 2, true},  {"level_1_8.json", 11, 3, 2, false},
    {"level_1_9.json", 7, 14, 14, false},     {"level_1_10.json", 17, 30, 1, false},
    {"level_1_11.json", 6, 1, 1, false},      {"level_1_12.json", 9, 35, 2, false},
    {"level_1_13.json", 12, 60, 3, false},    {"level_1_14.json", 19, 122, 4, true},
    {"level_1_15.json", 23, 3, 3, true},
};

TEST(World1Figures, SearchKeepsTheFirstAnswers) {
    for (const Figures& f : WORLD_1_FIRST) {
#ifdef BURROW_SANITIZED
        if (f.heavy) continue;
#endif
        const std::string path = std::string(BURROW_DATA_DIR) + "/tests/solver/world1_first_layouts/" + f.file;
        const rules::LoadResult loaded = rules::load_level(path);
        ASSERT_TRUE(loaded) << loaded.error->text();
        const SearchResult r = solve(*loaded.level);
        EXPECT_TRUE(r.won) << f.file;
        EXPECT_EQ(r.shortest, f.shortest) << f.file;
        EXPECT_EQ(r.shortest_wins, f.wins) << f.file;
        EXPECT_EQ(r.move_sets, f.move_sets) << f.file;
        const rules::ReplayResult replay = rules::replay_clicks(*loaded.level, r.solution);
        EXPECT_TRUE(replay.within_budget()) << f.file << ": " << replay.problem;
        EXPECT_EQ(replay.moves, f.shortest) << f.file;
    }
}

}  // namespace
}  // namespace burrow::solver

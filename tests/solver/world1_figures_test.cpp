// The search's answers on world 1 as it was first made (kept here, since
// several of its levels were re-made since): shortest lengths and win counts
// as the first, single-threaded search found them, and move sets beside them.
// Likewise the ring layouts where rings must travel (tests/solver/ferry_layouts;
// the eight-rabbit ones are for tools/bench/solver_all.sh), as the search found
// them before the move bound counted ring travel. Along each win the bound never
// asks more moves than are left.
#include <gtest/gtest.h>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/replay.h"
#include "CODE/rules/move.h"
#include "tools/solver/move_bound.h"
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

constexpr Figures FERRY_LAYOUTS[] = {
    {"ferry_2.json", 26, 778'140, 162, false},
    {"channels_2.json", 24, 9'000, 9, false},
    {"channels_3.json", 32, 12'468, 10, true},
};

template <std::size_t N>
void expect_figures(const char* dir, const Figures (&table)[N]) {
    for (const Figures& f : table) {
#ifdef BURROW_SANITIZED
        if (f.heavy) continue;
#endif
        const std::string path = std::string(BURROW_DATA_DIR) + "/tests/solver/" + dir + "/" + f.file;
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
        rules::LevelState s = rules::new_level_state(*loaded.level);
        const MoveBound bound(s);
        for (std::size_t i = 0; i < r.solution.size(); ++i) {
            EXPECT_LE(bound(s), f.shortest - static_cast<int>(i)) << f.file << " move " << i;
            ASSERT_TRUE(rules::play_click(s, r.solution[i])) << f.file << " move " << i;
        }
    }
}

TEST(World1Figures, SearchKeepsTheFirstAnswers) { expect_figures("world1_first_layouts", WORLD_1_FIRST); }

TEST(World1Figures, RingLayoutsWhereRingsTravel) { expect_figures("ferry_layouts", FERRY_LAYOUTS); }

}  // namespace
}  // namespace burrow::solver

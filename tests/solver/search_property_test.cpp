// Seeded random small boards of every variant: the fast search's figures
// equal the plain search's, on one thread or many, and every stored shortest
// win replays to a win through the click dispatch.
#include <gtest/gtest.h>

#include <random>

#include "CODE/rules/level_check.h"
#include "CODE/rules/replay.h"
#include "tests/rules/rules_fixture.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

constexpr Direction DIRECTIONS[] = {Direction::right, Direction::left, Direction::down, Direction::up};

// A ragged island of about 5 x 4 cells with a few pieces on it; for lily
// boards a pad shuttles in a column of water beside it.
class RandomBoard {
public:
    explicit RandomBoard(unsigned seed) : rng_(seed) {}

    LevelData make(Variant variant) {
        std::vector<std::string> rows(board_hight, std::string(board_length, ' '));
        for (int y = 4; y < 8; ++y) {
            for (int x = 8; x < 13; ++x) {
                if (pick(6) != 0) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
            }
        }
        LevelData l = board_level(rows, variant);
        for (int y = 0; y < board_hight; ++y) {
            for (int x = 0; x < board_length; ++x) {
                if (l.ground_at({x, y})) ground_.push_back({x, y});
            }
        }
        l.HOLE = take();
        const int rabbits = 1 + pick(3);
        for (int i = 0; i < rabbits; ++i) add_rabbit(l, take(), direction());
        for (int i = pick(3); i > 0; --i) l.objects.push_back(take());
        l.object_looks.assign(l.objects.size(), "rock");
        if (variant != Variant::base) {
            for (int i = pick(3); i > 0; --i) l.squirrels.push_back({take(), direction()});
            if (pick(2) == 0) {
                const Cell first = take();
                const bool vertical = pick(2) == 0;
                const Cell second = vertical ? Cell{first.x, first.y + 1} : Cell{first.x + 1, first.y};
                l.woods.push_back({{first, second}, vertical ? WoodAxis::vertical : WoodAxis::horizontal});
            }
        }
        if (variant == Variant::lily) {
            const int x = 13;
            const int top = 4 + pick(2);
            const int bottom = top + 2 + pick(2);
            l.lilies.push_back({{x, top}, Direction::down});
            l.rotators.push_back({{x, top}, Direction::down});
            l.rotators.push_back({{x, bottom}, Direction::up});
        }
        l.turn_budget = 6;
        return l;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    Direction direction() { return DIRECTIONS[pick(4)]; }
    Cell take() {
        if (ground_.empty()) return {0, 0};
        const auto i = static_cast<size_t>(pick(static_cast<int>(ground_.size())));
        const Cell c = ground_[i];
        ground_.erase(ground_.begin() + static_cast<long>(i));
        return c;
    }
    std::mt19937 rng_;
    std::vector<Cell> ground_;
};

void expect_same_figures(const SearchResult& a, const SearchResult& b, const std::string& what) {
    EXPECT_EQ(a.won, b.won) << what;
    EXPECT_EQ(a.shortest, b.shortest) << what;
    EXPECT_EQ(a.shortest_wins, b.shortest_wins) << what;
    EXPECT_EQ(a.move_sets, b.move_sets) << what;
}

TEST(SearchProperty, FastEqualsPlainAndEveryWinReplays) {
    int boards = 0, won = 0;
    for (Variant variant : {Variant::base, Variant::wood, Variant::lily}) {
        for (unsigned seed = 1, made = 0; made < 300; ++seed) {
            const LevelData level = RandomBoard(seed * 3 + static_cast<unsigned>(variant)).make(variant);
            if (check_layout(level)) continue;
            // The plain search is slow by design: boards too big for it are skipped.
            SearchLimits small;
            small.max_states = 20'000;
            const SearchResult plain = plain_solve(level, small);
            if (plain.gave_up) continue;
            ++made;
            ++boards;
            const std::string what = std::string(variant_name(variant)) + " seed " + std::to_string(seed);
            SearchLimits many;
            many.threads = 4;
            SearchLimits one;
            one.threads = 1;
            const SearchResult fast = solve(level, many);
            expect_same_figures(fast, plain, what);
            const SearchResult single = solve(level, one);
            expect_same_figures(fast, single, what + " (one thread)");
            EXPECT_EQ(fast.states, single.states) << what;
            EXPECT_EQ(fast.solution, single.solution) << what;
            if (!fast.won) continue;
            ++won;
            const ReplayResult replay = replay_clicks(level, fast.solution);
            EXPECT_TRUE(replay.within_budget()) << what << ": " << replay.problem;
            EXPECT_EQ(replay.moves, fast.shortest) << what;
        }
    }
    // The boards must exercise the search, not just fail to load or to win.
    EXPECT_GT(won, boards / 5);
}

}  // namespace
}  // namespace burrow::solver

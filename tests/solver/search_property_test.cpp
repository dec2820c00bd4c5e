// Seeded random small boards of every variant: the fast search's figures
// equal the plain search's, on one thread or many, and every stored shortest
// win replays to a win through the click dispatch. On ring and crab boards the move
// bound stays at or below the moves left all along each stored win, and on boards of
// every variant at or below the fewest moves to a win from every position.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <unordered_map>

#include "CODE/rules/level_check.h"
#include "CODE/rules/move.h"
#include "CODE/rules/replay.h"
#include "tests/rules/rules_fixture.h"
#include "tools/solver/move_bound.h"
#include "tools/solver/player_moves.h"
#include "tools/solver/position_key.h"
#include "tools/solver/search.h"

namespace burrow::solver {
namespace {

using namespace burrow::rules;
using namespace burrow::rules::testing;

constexpr Direction DIRECTIONS[] = {Direction::right, Direction::left, Direction::down, Direction::up};

// A ragged island of about 5 x 4 cells with a few pieces on it; for lily
// boards a pad shuttles in a column of water beside it. Ring boards set the
// island in a pond walled by cliffs (so the rings keep to a few cells), split
// it by a channel with the hole across from the first rabbit, and float one or
// two rings by the shore. Crab boards are ring boards (half of them without rings or
// channel) with one or two crabs or a trio on the island.
class RandomBoard {
public:
    explicit RandomBoard(unsigned seed) : rng_(seed) {}

    // `crowd`: ring boards with two to four rabbits and one or two rings, so rings must be
    // shared, paddled back or leapt over with riders on them.
    LevelData make(Variant variant, bool crowd = false) {
        const bool crabs = variant == Variant::crab;
        const bool rings = variant == Variant::ring || (crabs && pick(2) == 0);
        const bool pond = rings || crabs;
        std::vector<std::string> rows(board_hight, std::string(board_length, pond ? 'c' : ' '));
        for (int y = 3; y < 9 && pond; ++y) {
            for (int x = 7; x < 15; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = ' ';
        }
        for (int y = 4; y < 8; ++y) {
            for (int x = 8; x < 13; ++x) {
                const bool channel = rings && x == 10;  // a stepping stone now and then
                const bool ground = channel ? pick(4) == 0 : pick(6) != 0;
                if (ground) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
            }
        }
        LevelData l = board_level(rows, variant);
        for (int y = 0; y < board_hight; ++y) {
            for (int x = 0; x < board_length; ++x) {
                if (l.ground_at({x, y})) ground_.push_back({x, y});
            }
        }
        // On ring boards the hole lies across the channel from the first rabbit.
        l.HOLE = rings ? take(11) : take();
        const int rabbits = crowd ? 2 + pick(3) : 1 + pick(rings ? 2 : 3);
        for (int i = 0; i < rabbits; ++i) add_rabbit(l, rings && i == 0 ? take(0, 9) : take(), direction());
        for (int i = pick(3); i > 0; --i) l.objects.push_back(take());
        l.object_looks.assign(l.objects.size(), "rock");
        const bool logs_on_snow = variant == Variant::snow_wood || variant == Variant::late_snow_wood;
        const bool snow = variant == Variant::snow || logs_on_snow;
        if (snow) add_snow(l);
        if (variant == Variant::wood || variant == Variant::lily || snow) {
            for (int i = pick(3); i > 0; --i) l.squirrels.push_back({take(), direction()});
        }
        if (variant == Variant::wood || variant == Variant::lily || logs_on_snow) {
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
        if (crabs) add_crabs(l);
        if (rings) {
            std::vector<Cell> water;
            for (int y = 0; y < board_hight; ++y) {
                for (int x = 0; x < board_length; ++x) {
                    const bool shore = l.ground_at({x - 1, y}) || l.ground_at({x + 1, y}) ||
                                       l.ground_at({x, y - 1}) || l.ground_at({x, y + 1});
                    if (l.water_at({x, y}) && shore) water.push_back({x, y});
                }
            }
            for (int i = 1 + pick(2); i > 0 && !water.empty(); --i) {
                const auto at = static_cast<size_t>(pick(static_cast<int>(water.size())));
                l.swim_rings.push_back({water[at]});
                water.erase(water.begin() + static_cast<long>(at));
            }
        }
        l.turn_budget = crowd ? 12 : pond ? 9 : 6;
        return l;
    }

private:
    // Snow boards: ice on some of the island and a cell or two past its edge (ice is ground
    // of its own), now and then a snow tile, and the rabbits after the first snowed in at
    // odds of one in two.
    void add_snow(LevelData& l) {
        for (size_t i = 0; i < ground_.size(); ++i) {
            if (pick(5) < 2) add_ice(l, ground_[i], pick(6) == 0);
        }
        for (int i = pick(3); i > 0; --i) {
            const Cell c{7 + pick(7), 3 + pick(6)};
            if (!l.ground_at(c)) {
                add_ice(l, c);
                ground_.push_back(c);
            }
        }
        for (size_t i = 1; i < l.rabbits.size(); ++i) l.rabbits[i].snow = pick(2) == 0;
    }
    void add_crabs(LevelData& l) {
        if (pick(3) == 0) {
            // A trio: a free row of three on ground, when the island has one.
            for (size_t i = 0; i < ground_.size(); ++i) {
                const Cell mid = ground_[i];
                const auto side = [&](int dx) {
                    return std::find(ground_.begin(), ground_.end(), Cell{mid.x + dx, mid.y}) != ground_.end();
                };
                if (!side(-1) || !side(1)) continue;
                for (Cell c : {mid, Cell{mid.x - 1, mid.y}, Cell{mid.x + 1, mid.y}}) {
                    ground_.erase(std::find(ground_.begin(), ground_.end(), c));
                }
                l.crabs.push_back({mid, pick(2) == 0 ? Direction::left : Direction::right});
                l.crab_trio = true;
                return;
            }
        }
        for (int i = 1 + pick(2); i > 0; --i) l.crabs.push_back({take(), direction()});
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    Direction direction() { return DIRECTIONS[pick(4)]; }
    // A ground cell not taken yet, in columns x0 to x1 where one is left.
    Cell take(int x0 = 0, int x1 = board_length - 1) {
        std::vector<size_t> in;
        for (size_t i = 0; i < ground_.size(); ++i) {
            if (ground_[i].x >= x0 && ground_[i].x <= x1) in.push_back(i);
        }
        if (in.empty() && (x0 > 0 || x1 < board_length - 1)) return take();
        if (in.empty()) return {0, 0};
        const size_t i = in[static_cast<size_t>(pick(static_cast<int>(in.size())))];
        const Cell c = ground_[i];
        ground_.erase(ground_.begin() + static_cast<long>(i));
        return c;
    }
    std::mt19937 rng_;
    std::vector<Cell> ground_;
};

// Moves of a win that paddle a ring.
int paddles(const LevelData& level, const std::vector<Click>& clicks) {
    LevelState s = new_level_state(level);
    int n = 0;
    for (const Click& c : clicks) {
        const auto move = play_click(s, c);
        n += move && move->land.paddle ? 1 : 0;
    }
    return n;
}

// Freeings and slides along a win.
struct SnowAndIce {
    int freed = 0, slid = 0;
};
SnowAndIce snow_and_ice(const LevelData& level, const std::vector<Click>& clicks) {
    LevelState s = new_level_state(level);
    SnowAndIce used;
    for (const Click& c : clicks) {
        const auto move = play_click(s, c);
        if (!move) break;
        used.freed += motion_of(move->after, MotionCause::free) ? 1 : 0;
        used.slid += motion_of(move->landing, MotionCause::slide) ? 1 : 0;
    }
    return used;
}

void expect_same_figures(const SearchResult& a, const SearchResult& b, const std::string& what) {
    EXPECT_EQ(a.won, b.won) << what;
    EXPECT_EQ(a.shortest, b.shortest) << what;
    EXPECT_EQ(a.shortest_wins, b.shortest_wins) << what;
    EXPECT_EQ(a.move_sets, b.move_sets) << what;
}

TEST(SearchProperty, FastEqualsPlainAndEveryWinReplays) {
    int boards = 0, won = 0, paddled = 0, crab_wins = 0, trio_wins = 0;
    int snow_wins = 0, freed = 0, slid = 0;
    for (Variant variant :
         {Variant::base, Variant::wood, Variant::lily, Variant::ring, Variant::crab, Variant::snow, Variant::snow_wood,
          Variant::late_snow_wood}) {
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
            paddled += paddles(level, fast.solution) > 0 ? 1 : 0;
            if (variant == Variant::snow || variant == Variant::snow_wood || variant == Variant::late_snow_wood) {
                ++snow_wins;
                const SnowAndIce used = snow_and_ice(level, fast.solution);
                freed += used.freed > 0 ? 1 : 0;
                slid += used.slid > 0 ? 1 : 0;
            }
            if (variant == Variant::base || variant == Variant::wood || variant == Variant::lily) continue;
            // Rings must be paddled to where a rabbit uses them, crabs move every turn and
            // open or close leaps, and slides carry a piece past its leap: along the win the
            // bound must still never ask more moves than are left to play.
            LevelState s = new_level_state(level);
            const MoveBound bound(s);
            for (std::size_t i = 0; i < fast.solution.size(); ++i) {
                EXPECT_LE(bound(s), fast.shortest - static_cast<int>(i)) << what << " move " << i;
                play_click(s, fast.solution[i]);
            }
            if (variant != Variant::crab) continue;
            ++crab_wins;
            trio_wins += level.crab_trio ? 1 : 0;
        }
    }
    // The boards must exercise the search, not just fail to load or to win, and the ring
    // boards the paddle.
    EXPECT_GT(won, boards / 5);
    EXPECT_GT(paddled, 30);
    EXPECT_GT(crab_wins, 30);
    EXPECT_GT(trio_wins, 5);
    // And the snow boards free rabbits and slide on ice.
    EXPECT_GT(snow_wins, 90);
    EXPECT_GT(freed, 10);
    EXPECT_GT(slid, 10);
}


// Every position reachable within the budget, with its fewest moves to a win where one
// lies within the budget (-1 elsewhere): every move of every position but the last layer
// is played, so a win that short is never missed.
struct Explored {
    std::vector<PieceLists> lists;
    std::vector<int> depth;
    std::vector<int> to_win;
    bool complete = true;
};

Explored explore(const LevelData& level, std::size_t cap) {
    Explored e;
    LevelState s = search_state(level);
    const KeyCodec codec(s.pieces, false);
    struct Hash {
        std::size_t operator()(const PositionKey<MAX_KEY_WORDS>& k) const { return key_hash(k); }
    };
    std::unordered_map<PositionKey<MAX_KEY_WORDS>, int, Hash> index;
    std::vector<std::vector<int>> parents;
    std::deque<int> winners;
    const auto add = [&](const PieceLists& p, int depth) {
        const auto [it, fresh] = index.try_emplace(codec.encode<MAX_KEY_WORDS>(p), static_cast<int>(e.lists.size()));
        if (fresh) {
            e.lists.push_back(p);
            e.depth.push_back(depth);
            e.to_win.push_back(-1);
            parents.emplace_back();
        }
        return it->second;
    };
    add(s.pieces, 0);
    MoveScratch scratch(s);
    for (std::size_t at = 0; at < e.lists.size(); ++at) {
        if (e.lists.size() > cap) {
            e.complete = false;
            return e;
        }
        const int depth = e.depth[at];
        if (depth >= level.turn_budget) continue;
        restore_position(s, e.lists[at], level.turn_budget - depth, rabbits_out(e.lists[at]));
        bool wins = false;
        for_each_player_move(s, scratch, [&](const Click&, const LevelState& after) {
            if (after.victory) {
                wins = true;
            } else {
                parents[static_cast<std::size_t>(add(after.pieces, depth + 1))].push_back(static_cast<int>(at));
            }
            return true;
        });
        if (wins) {
            e.to_win[at] = 1;
            winners.push_back(static_cast<int>(at));
        }
    }
    // Backwards from the positions one move from a win.
    while (!winners.empty()) {
        const int at = winners.front();
        winners.pop_front();
        for (int p : parents[static_cast<std::size_t>(at)]) {
            if (e.to_win[static_cast<std::size_t>(p)] >= 0) continue;
            e.to_win[static_cast<std::size_t>(p)] = e.to_win[static_cast<std::size_t>(at)] + 1;
            winners.push_back(p);
        }
    }
    for (std::size_t i = 0; i < e.lists.size(); ++i) {
        if (e.to_win[i] > level.turn_budget - e.depth[i]) e.to_win[i] = -1;  // past the budget: not exact
    }
    return e;
}

// The bound is what makes the fast search exact: at every position that can still win
// within the budget it must ask no more moves than the fewest that win from there. On
// ring boards crowded with rabbits too, where rings are few and must be shared.
TEST(SearchProperty, BoundNeverPassesTheFewestMovesToWin) {
#ifdef BURROW_SANITIZED
    constexpr int BOARDS = 30;  // a sample: the plain build tries them all
#else
    constexpr int BOARDS = 120;
#endif
    struct Kind {
        Variant variant;
        bool crowd;
    };
    for (const Kind kind : {Kind{Variant::base, false}, Kind{Variant::wood, false}, Kind{Variant::lily, false},
                            Kind{Variant::ring, false}, Kind{Variant::crab, false}, Kind{Variant::ring, true},
                            Kind{Variant::crab, true}, Kind{Variant::snow, false}, Kind{Variant::snow_wood, false},
                            Kind{Variant::late_snow_wood, false}}) {
        int boards = 0, winnable = 0, tight = 0;
        for (unsigned seed = 1; boards < BOARDS && seed < 2000; ++seed) {
            const LevelData level = RandomBoard(seed * 7 + static_cast<unsigned>(kind.variant)).make(kind.variant, kind.crowd);
            if (check_layout(level)) continue;
            const Explored e = explore(level, 40'000);
            if (!e.complete) continue;
            ++boards;
            const std::string what = std::string(variant_name(kind.variant)) + (kind.crowd ? " crowded" : "") +
                                     " seed " + std::to_string(seed);
            LevelState s = search_state(level);
            const MoveBound bound(s);
            for (std::size_t i = 0; i < e.lists.size(); ++i) {
                if (e.to_win[i] < 0) continue;
                restore_position(s, e.lists[i], level.turn_budget - e.depth[i], rabbits_out(e.lists[i]));
                const int b = bound(s);
                ASSERT_LE(b, e.to_win[i]) << what << " position " << i << " at depth " << e.depth[i];
                tight += b == e.to_win[i] ? 1 : 0;
            }
            if (e.to_win[0] < 0) continue;
            ++winnable;
            if (!kind.crowd) continue;
            // The crowded boards are new to the search: its figures against the plain one's.
            SearchLimits small;
            small.max_states = 40'000;
            const SearchResult plain = plain_solve(level, small);
            if (plain.gave_up) continue;
            expect_same_figures(solve(level), plain, what);
        }
        // Enough boards, and enough of them winnable, to try the bound where it counts.
        EXPECT_GE(boards, BOARDS / 2) << variant_name(kind.variant);
        EXPECT_GE(winnable, BOARDS / 8) << variant_name(kind.variant);
        EXPECT_GT(tight, 0) << variant_name(kind.variant);
    }
}

}  // namespace
}  // namespace burrow::solver

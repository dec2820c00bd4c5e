// The reference search: slow and plain on purpose, so the fast one has
// something independent to be held against. Whole piece lists in their own
// order are the keys; nothing is pruned; every shortest win is listed.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <type_traits>

#include "tools/solver/player_moves.h"
#include "tools/solver/search.h"

namespace burrow::solver {

using namespace burrow::rules;

namespace {

using FullKey = std::vector<int>;

// Every field of every entry, in list order: nothing is taken as interchangeable.
FullKey full_key(const PieceLists& p) {
    // The key holds no list lengths, so two keys compare rightly only between positions of one
    // level whose lists keep their sizes.
    FullKey k;
    auto put = [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Cell>) {
            k.insert(k.end(), {value.x, value.y});
        } else if constexpr (std::is_same_v<T, std::vector<Cell>>) {
            for (Cell c : value) k.insert(k.end(), {c.x, c.y});
        } else {
            k.push_back(static_cast<int>(value));
        }
    };
    auto entry = [&](const auto& e) {
        using Entry = std::decay_t<decltype(e)>;
        std::apply([&](auto... field) { (put(e.*field), ...); }, EntryFields<Entry>::changing);
    };
    each_piece_kind([&](const auto& row) {
        for (const auto& e : p.*row.list) entry(e);
    });
    entry(p.switches);
    return k;
}

// Keyed by its full key. `depth` is the layer that first reached the position, `paths` the number
// of shortest routes to it, and `good` is set only by the backward pass.
struct Node {
    PieceLists lists;
    int depth = 0;
    std::uint64_t paths = 0;
    bool good = false;
};

constexpr std::size_t MAX_LISTED_WINS = 200'000;

}  // namespace

// Three passes over one graph: forward by layers until a layer wins, backward to mark positions on
// a shortest win, then a walk through the marked ones to list the routes. Each pass replays the
// moves through `visit` instead of storing edges.
SearchResult plain_solve(const LevelData& level, const SearchLimits& limits) {
    SearchResult result;
    // A negative max_depth means the level's own turn budget; 0 allows no move, so the result is
    // not won.
    const int budget = limits.max_depth >= 0 ? limits.max_depth : level.turn_budget;
    LevelState work = search_state(level);
    MoveScratch scratch(work);
    std::map<FullKey, Node> nodes;
    std::vector<std::vector<FullKey>> layers(1, {full_key(work.pieces)});
    nodes[layers[0][0]] = Node{work.pieces, 0, 1, false};

    // Rebuilds the node in the shared `work` state, with the turns left and rabbits out derived
    // from its depth and lists. Each call overwrites `work` and `scratch`, so visits must not
    // nest.
    auto visit = [&](const FullKey& key, const std::function<bool(const Click&, const LevelState&)>& each) {
        const Node& n = nodes.at(key);
        restore_position(work, n.lists, budget - n.depth, rabbits_out(n.lists));
        for_each_player_move(work, scratch, each);
    };

    int shortest = -1;
    for (int depth = 0; depth < budget && shortest < 0 && !layers.back().empty(); ++depth) {
        // Added before the loop takes its reference to the current layer, since growing `layers`
        // could move it; the pushes below then go to a different vector.
        layers.emplace_back();
        for (const FullKey& key : layers[static_cast<std::size_t>(depth)]) {
            const std::uint64_t paths = nodes.at(key).paths;
            visit(key, [&](const Click&, const LevelState& after) {
                if (after.victory) {
                    // A win does not end the layer: the remaining moves are still tried so that
                    // each route of this length is counted. Won positions never become nodes.
                    result.shortest_wins += paths;
                    shortest = depth + 1;
                    return true;
                }
                const FullKey child = full_key(after.pieces);
                auto [it, fresh] = nodes.try_emplace(child, Node{after.pieces, depth + 1, 0, false});
                if (fresh) layers.back().push_back(child);
                // Parents all lie in the layer before, so the sum is complete when the child is
                // expanded: parents with 2 and 3 paths give it 5. A position first reached in an
                // earlier or the same layer gains nothing.
                if (it->second.depth == depth + 1) it->second.paths += paths;
                return true;
            });
            if (nodes.size() > limits.max_states) {
                result.gave_up = true;
                result.states = nodes.size();
                return result;
            }
        }
    }
    if (shortest < 0) {
        result.states = nodes.size();
        return result;
    }
    result.won = true;
    result.shortest = shortest;
    // Counts only expanded layers: a win in 3 moves sums layers 0, 1 and 2, not the positions
    // found beside the win.
    for (int d = 0; d < shortest; ++d) result.states += layers[static_cast<std::size_t>(d)].size();

    // Which positions lie on a shortest win, last layer first.
    for (int depth = shortest - 1; depth >= 0; --depth) {
        for (const FullKey& key : layers[static_cast<std::size_t>(depth)]) {
            bool good = false;
            visit(key, [&](const Click&, const LevelState& after) {
                if (depth == shortest - 1) {
                    good = good || after.victory;
                } else if (!after.victory) {
                    auto it = nodes.find(full_key(after.pieces));
                    good = good || (it != nodes.end() && it->second.depth == depth + 1 && it->second.good);
                }
                return true;
            });
            nodes.at(key).good = good;
        }
    }

    // Every shortest win, listed: the first is the stored solution, and the
    // sorted click lists are the move sets.
    std::set<std::vector<std::pair<Cell, Cell>>> sets;
    std::vector<Click> route;
    std::size_t listed = 0;
    std::function<void(const FullKey&)> walk = [&](const FullKey& key) {
        if (listed >= MAX_LISTED_WINS) {
            result.move_sets_capped = true;
            return;
        }
        const int depth = nodes.at(key).depth;
        // Moves are gathered before recursing because the nested visit reuses `work` and
        // `scratch`. An empty key marks a winning click.
        std::vector<std::pair<Click, std::optional<FullKey>>> next;
        visit(key, [&](const Click& c, const LevelState& after) {
            if (depth == shortest - 1) {
                if (after.victory) next.push_back({c, std::nullopt});
            } else if (!after.victory) {
                const FullKey child = full_key(after.pieces);
                auto it = nodes.find(child);
                if (it != nodes.end() && it->second.depth == depth + 1 && it->second.good) next.push_back({c, child});
            }
            return true;
        });
        for (const auto& [click, child] : next) {
            route.push_back(click);
            if (child) {
                walk(*child);
            } else {
                if (result.solution.empty()) result.solution = route;
                std::vector<std::pair<Cell, Cell>> sorted;
                for (const Click& r : route) sorted.push_back({r.pick, r.target});
                // Sorting makes routes A, B, C and B, A, C one entry, while a repeated click still
                // counts as often as it was made.
                std::sort(sorted.begin(), sorted.end());
                sets.insert(sorted);
                ++listed;
            }
            route.pop_back();
        }
    };
    walk(layers[0][0]);
    result.move_sets = sets.size();
    return result;
}

}  // namespace burrow::solver

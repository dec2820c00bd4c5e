// The parallel breadth-first search. Positions live in 64 shards chosen by
// their hash; a layer is expanded by every thread at once (the shards are only
// read), then each shard takes in its new positions on one thread, and keeps each move
// that led into the layer (its parent and child). Once the first layer with a win is
// done, a backward pass over those moves marks the positions that lie on a shortest win,
// with no position played again; the move sets and the stored solution are read off them.
#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "tools/solver/move_bound.h"
#include "tools/solver/move_sets.h"
#include "tools/solver/parallel.h"
#include "tools/solver/player_moves.h"
#include "tools/solver/position_key.h"
#include "tools/solver/search.h"

namespace burrow::solver {

using namespace burrow::rules;

namespace {
constexpr int SHARD_BITS = 6;
constexpr std::size_t SHARDS = std::size_t{1} << SHARD_BITS;
constexpr std::size_t ROUND = std::size_t{1} << 16;  // positions expanded between merges
constexpr std::size_t CHUNK = 64;

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

template <int W>
class Shard {
public:
    using Key = PositionKey<W>;
    static constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();

    Shard() : slots_(64, 0) {}

    std::uint32_t size() const { return static_cast<std::uint32_t>(keys_.size()); }
    const Key& key(std::uint32_t i) const { return keys_[i]; }

    std::uint32_t find(const Key& k, std::uint64_t h) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = h & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t v = slots_[slot];
            if (v == 0) return NONE;
            if (keys_[v - 1] == k) return v - 1;
        }
    }
    // The index of the key, and whether it was new.
    std::pair<std::uint32_t, bool> insert(const Key& k, std::uint64_t h) {
        if ((keys_.size() + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = h & mask;
        for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
            if (keys_[slots_[slot] - 1] == k) return {slots_[slot] - 1, false};
        }
        keys_.push_back(k);
        slots_[slot] = size();
        return {size() - 1, true};
    }
    std::size_t bytes() const { return keys_.capacity() * sizeof(Key) + slots_.capacity() * sizeof(std::uint32_t); }

private:
    void grow() {
        std::vector<std::uint32_t> bigger(slots_.size() * 2, 0);
        const std::size_t mask = bigger.size() - 1;
        for (std::uint32_t i = 0; i < size(); ++i) {
            std::size_t slot = key_hash(keys_[i]) & mask;
            while (bigger[slot] != 0) slot = (slot + 1) & mask;
            bigger[slot] = i + 1;
        }
        slots_.swap(bigger);
    }
    std::vector<Key> keys_;
    std::vector<std::uint32_t> slots_;
};

// A position's place: its shard and its index there.
struct Ref {
    std::uint32_t shard;
    std::uint32_t index;
    bool operator==(const Ref&) const = default;
};

// A Ref in one word, for the moves kept: the shard in the top bits.
constexpr int INDEX_BITS = 32 - SHARD_BITS;
constexpr std::uint32_t MAX_SHARD_SIZE = std::uint32_t{1} << INDEX_BITS;
std::uint32_t pack(Ref r) { return r.shard << INDEX_BITS | r.index; }
Ref unpack(std::uint32_t p) { return {p >> INDEX_BITS, p & (MAX_SHARD_SIZE - 1)}; }

template <int W>
struct Pending {
    PositionKey<W> key;
    std::uint64_t hash;
    std::uint64_t paths;
    std::uint32_t parent;  // packed
};

// A move into a layer: the child's index in its shard, and its parent, packed.
struct Edge {
    std::uint32_t child;
    std::uint32_t parent;
};

// The moves kept, in blocks: a vector's doubling would leave up to half of them unused,
// and they are the search's largest store.
class EdgeStore {
public:
    std::uint32_t size() const { return size_; }
    const Edge& operator[](std::uint32_t i) const { return blocks_[i >> BLOCK_BITS][i & (BLOCK - 1)]; }
    void push_back(Edge e) {
        if ((size_ & (BLOCK - 1)) == 0) blocks_.push_back(std::make_unique<Edge[]>(BLOCK));
        blocks_.back()[size_ & (BLOCK - 1)] = e;
        ++size_;
    }
    std::size_t bytes() const { return blocks_.size() * BLOCK * sizeof(Edge); }

private:
    static constexpr int BLOCK_BITS = 11;
    static constexpr std::uint32_t BLOCK = std::uint32_t{1} << BLOCK_BITS;
    std::vector<std::unique_ptr<Edge[]>> blocks_;
    std::uint32_t size_ = 0;
};
struct RefHash {
    std::size_t operator()(const Ref& r) const { return mix64(std::uint64_t{r.shard} << 32 | r.index); }
};

template <int W>
class Search {
public:
    using Key = PositionKey<W>;
    Search(const LevelData& level, const SearchLimits& limits, WorkerPool& pool)
        : level_(level),
          limits_(limits),
          base_(search_state(level)),
          codec_(base_.pieces),
          bound_(base_),
          budget_(limits.max_depth >= 0 ? limits.max_depth : level.turn_budget),
          pool_(pool),
          threads_(pool.threads()),
          workers_(threads_, Worker(base_)) {}

    SearchResult run() {
        SearchResult result;
        const Key start = codec_.template encode<W>(base_.pieces);
        const std::uint64_t h = key_hash(start);
        shards_[shard_of(h)].insert(start, h);
        for (std::size_t s = 0; s < SHARDS; ++s) {
            layer_begin_[s].push_back(0);
            edge_begin_[s].push_back(0);
        }
        paths_[shard_of(h)].push_back(1);
        int depth = 0;
        for (; depth < budget_; ++depth) {
            if (!expand_layer(depth)) {
                result.gave_up = true;
                break;
            }
            if (layer_size(depth + 1) == 0 && !won_) break;
            if (won_) break;
        }
        result.depth_searched = depth;
        result.states = 0;
        for (std::size_t s = 0; s < SHARDS; ++s) {
            const auto& begins = layer_begin_[s];
            result.states += won_ ? begins[static_cast<std::size_t>(depth) + 1] : shards_[s].size();
            result.stored += shards_[s].size();
            result.bytes += shards_[s].bytes() + edges_[s].bytes();
        }
        if (!won_) return result;
        result.won = true;
        result.shortest = depth + 1;
        result.shortest_wins = wins_;
        if (limits_.analyse) analyse(result);
        return result;
    }

private:
    // Each worker on cache lines of its own: they write their scratch all the time.
    struct alignas(64) Worker {
        explicit Worker(const LevelState& level) : position(level), scratch(level) {}
        LevelState position;
        MoveScratch scratch;
        std::array<std::vector<Pending<W>>, SHARDS> out;
        std::uint64_t wins = 0;
        std::vector<Ref> winners;  // positions with a winning move
    };

    // Threads for taking in what the workers found: one when it is little.
    template <typename Buffers>
    unsigned merge_threads(Buffers Worker::*buffers) const {
        std::size_t waiting = 0;
        for (const Worker& w : workers_) {
            for (const auto& b : w.*buffers) waiting += b.size();
        }
        return waiting < 4096 ? 1u : threads_;
    }

    static std::size_t shard_of(std::uint64_t h) { return static_cast<std::size_t>(h >> (64 - SHARD_BITS)); }

    std::size_t layer_size(int depth) const {
        std::size_t n = 0;
        for (std::size_t s = 0; s < SHARDS; ++s) n += layer_end(s, depth) - layer_begin_[s][static_cast<std::size_t>(depth)];
        return n;
    }
    std::uint32_t layer_end(std::size_t s, int depth) const {
        const auto& begins = layer_begin_[s];
        const auto next = static_cast<std::size_t>(depth) + 1;
        return next < begins.size() ? begins[next] : shards_[s].size();
    }
    // The layer's positions, shard after shard, as (shard, index) for item numbers.
    std::vector<Ref> layer_refs(int depth) const {
        std::vector<Ref> refs;
        refs.reserve(layer_size(depth));
        for (std::uint32_t s = 0; s < SHARDS; ++s) {
            for (std::uint32_t i = layer_begin_[s][static_cast<std::size_t>(depth)]; i < layer_end(s, depth); ++i) {
                refs.push_back({s, i});
            }
        }
        return refs;
    }
    // Looks the position up; `depth` the layer it must lie in.
    std::optional<Ref> find_in_layer(const Key& k, int depth) const {
        const std::uint64_t h = key_hash(k);
        const auto s = static_cast<std::uint32_t>(shard_of(h));
        const std::uint32_t i = shards_[s].find(k, h);
        if (i == Shard<W>::NONE || i < layer_begin_[s][static_cast<std::size_t>(depth)] || i >= layer_end(s, depth)) {
            return std::nullopt;
        }
        return Ref{s, i};
    }

    void restore(Worker& w, Ref r, int depth) const {
        PieceLists& lists = w.position.pieces;
        codec_.decode(shards_[r.shard].key(r.index), lists);
        restore_position(w.position, lists, budget_ - depth, rabbits_out(lists));
    }

    bool expand_layer(int depth) {
        std::array<std::uint32_t, SHARDS> next_begin{};
        for (std::size_t s = 0; s < SHARDS; ++s) {
            next_begin[s] = shards_[s].size();
            layer_begin_[s].push_back(next_begin[s]);
            edge_begin_[s].push_back(edges_[s].size());
            next_paths_[s].clear();
        }
        const std::vector<Ref> refs = layer_refs(depth);
        for (std::size_t round = 0; round < refs.size(); round += ROUND) {
            const std::size_t count = std::min(ROUND, refs.size() - round);
            pool_.run(count, CHUNK, [&](unsigned t, std::size_t item) { expand(workers_[t], refs[round + item], depth); });
            pool_.run(SHARDS, 1, [&](unsigned, std::size_t s) { merge(s, next_begin[s]); }, merge_threads(&Worker::out));

            std::size_t total = 0;
            for (const Shard<W>& sh : shards_) {
                total += sh.size();
                if (sh.size() >= MAX_SHARD_SIZE) return false;  // past what a packed Ref holds
            }
            if (total > limits_.max_states) return false;
        }
        for (Worker& w : workers_) {
            wins_ = add_saturating(wins_, w.wins);
            w.wins = 0;
        }
        won_ = won_flag_.load();
        for (std::size_t s = 0; s < SHARDS; ++s) paths_[s].swap(next_paths_[s]);
        return true;
    }

    void expand(Worker& w, Ref r, int depth) {
        restore(w, r, depth);
        const std::uint64_t paths = paths_[r.shard][r.index - layer_begin_[r.shard][static_cast<std::size_t>(depth)]];
        // Past the first layer with a win, no deeper position is needed.
        bool won = won_flag_.load(std::memory_order_relaxed);
        for_each_player_move(w.position, w.scratch, [&](const Click&, const LevelState& after) {
            if (after.victory) {
                w.wins = add_saturating(w.wins, paths);
                if (w.winners.empty() || !(w.winners.back() == r)) w.winners.push_back(r);
                if (!won) won_flag_.store(true, std::memory_order_relaxed);
                won = true;
                return true;
            }
            if (won) return true;
            if (bound_(after) > after.turns_left) return true;
            // Looked up when the shard takes it in: one shard's table stays in cache.
            const Key k = codec_.template encode<W>(after.pieces);
            const std::uint64_t h = key_hash(k);
            w.out[shard_of(h)].push_back({k, h, paths, pack(r)});
            return true;
        });
    }

    void merge(std::size_t s, std::uint32_t next_begin) {
        Shard<W>& shard = shards_[s];
        for (Worker& w : workers_) {
            for (const Pending<W>& p : w.out[s]) {
                const std::uint32_t seen = shard.find(p.key, p.hash);
                if (seen != Shard<W>::NONE && seen < next_begin) continue;  // reached sooner
                if (seen == Shard<W>::NONE) {
                    edges_[s].push_back({shard.insert(p.key, p.hash).first, p.parent});
                    next_paths_[s].push_back(p.paths);
                } else {
                    edges_[s].push_back({seen, p.parent});
                    auto& slot = next_paths_[s][seen - next_begin];
                    slot = add_saturating(slot, p.paths);
                }
            }
            w.out[s].clear();
        }
    }

    // Marks the positions on some shortest win, last layer first: those with a winning
    // move, then the parents of every good position along the moves kept.
    void mark_good(int shortest) {
        for (std::size_t s = 0; s < SHARDS; ++s) good_[s].assign(shards_[s].size(), 0);
        for (const Worker& w : workers_) {
            for (Ref r : w.winners) good_[r.shard][r.index] = 1;
        }
        for (int depth = shortest - 1; depth >= 1; --depth) {
            pool_.run(SHARDS, 1, [&](unsigned, std::size_t s) {
                const auto& begins = edge_begin_[s];
                const std::uint32_t end = static_cast<std::size_t>(depth) + 1 < begins.size()
                                              ? begins[static_cast<std::size_t>(depth) + 1]
                                              : edges_[s].size();
                for (std::uint32_t e = begins[static_cast<std::size_t>(depth)]; e < end; ++e) {
                    if (!good_[s][edges_[s][e].child]) continue;
                    const Ref parent = unpack(edges_[s][e].parent);
                    std::atomic_ref<std::uint8_t>(good_[parent.shard][parent.index]).store(1, std::memory_order_relaxed);
                }
            });
        }
    }

    // Every good move from a good position: the click and the position it leads to
    // (none for the winning move).
    template <typename Visit>
    void good_moves(Worker& w, Ref r, int depth, int shortest, Visit&& visit) {
        restore(w, r, depth);
        const bool last = depth == shortest - 1;
        std::vector<std::pair<Click, std::optional<Ref>>> found;
        for_each_player_move(w.position, w.scratch, [&](const Click& c, const LevelState& after) {
            if (last) {
                if (after.victory) found.push_back({c, std::nullopt});
            } else if (!after.victory && bound_(after) <= after.turns_left) {
                const auto child = find_in_layer(codec_.template encode<W>(after.pieces), depth + 1);
                if (child && good_[child->shard][child->index]) found.push_back({c, child});
            }
            return true;
        });
        for (const auto& [c, child] : found) visit(c, child);
    }

    void analyse(SearchResult& result) {
        const int shortest = result.shortest;
        mark_good(shortest);
        Worker& w = workers_[0];
        const Key start = codec_.template encode<W>(base_.pieces);
        const Ref start_ref = *find_in_layer(start, 0);
        // The stored solution: the first good move at every step.
        Ref at = start_ref;
        for (int depth = 0; depth < shortest; ++depth) {
            std::optional<std::pair<Click, std::optional<Ref>>> first;
            good_moves(w, at, depth, shortest, [&](const Click& c, std::optional<Ref> child) {
                if (!first) first = {c, child};
            });
            result.solution.push_back(first->first);
            if (first->second) at = *first->second;
        }
        // Move sets: each good position carries the set of click multisets that reach it.
        MoveSetCounter counter;
        std::unordered_map<Ref, MoveSets, RefHash> layer{{start_ref, MoveSets{0}}};
        for (int depth = 0; depth < shortest; ++depth) {
            std::vector<Ref> order;
            for (const auto& entry : layer) order.push_back(entry.first);
            std::sort(order.begin(), order.end(), [](Ref a, Ref b) {
                return a.shard != b.shard ? a.shard < b.shard : a.index < b.index;
            });
            std::unordered_map<Ref, MoveSets, RefHash> next;
            for (Ref r : order) {
                const MoveSets& sets = layer[r];
                good_moves(w, r, depth, shortest, [&](const Click& c, std::optional<Ref> child) {
                    counter.extend(sets, c, child ? next[*child] : counter.finished());
                });
            }
            layer.swap(next);
        }
        result.move_sets = counter.finished().size();
        result.move_sets_capped = counter.capped();
    }

    const LevelData& level_;
    SearchLimits limits_;
    LevelState base_;
    KeyCodec codec_;
    MoveBound bound_;
    int budget_;
    WorkerPool& pool_;
    unsigned threads_;
    std::vector<Worker> workers_;
    std::array<Shard<W>, SHARDS> shards_;
    std::array<std::vector<std::uint32_t>, SHARDS> layer_begin_;
    std::array<std::vector<std::uint64_t>, SHARDS> paths_;
    std::array<std::vector<std::uint64_t>, SHARDS> next_paths_;
    std::array<std::vector<std::uint8_t>, SHARDS> good_;
    std::array<EdgeStore, SHARDS> edges_;
    std::array<std::vector<std::uint32_t>, SHARDS> edge_begin_;  // per layer, its first move in edges_
    // Read by every worker, written once: kept off the lines that others write.
    alignas(64) std::atomic<bool> won_flag_{false};
    char won_flag_padding_[63]{};
    bool won_ = false;
    std::uint64_t wins_ = 0;
};

template <int W>
SearchResult run_search(const LevelData& level, const SearchLimits& limits, WorkerPool& pool) {
    auto search = std::make_unique<Search<W>>(level, limits, pool);
    return search->run();
}

SearchResult search_to(const LevelData& level, const SearchLimits& limits, WorkerPool& pool) {
    const LevelState s = search_state(level);
    const KeyCodec codec(s.pieces);
    const bool fits = s.pieces.rabbit_list.size() <= MAX_PEOPLE && s.pieces.squirell_list.size() <= MAX_PEOPLE &&
                      s.pieces.swim_ring_list.size() <= MAX_PEOPLE;
    switch (fits ? codec.words() : MAX_KEY_WORDS + 1) {
        case 0:
        case 1: return run_search<1>(level, limits, pool);
        case 2: return run_search<2>(level, limits, pool);
        case 3: return run_search<3>(level, limits, pool);
        case 4: return run_search<4>(level, limits, pool);
        default: break;
    }
    SearchResult too_big;
    too_big.gave_up = true;
    return too_big;
}

}  // namespace

SearchResult solve(const LevelData& level, const SearchLimits& limits) {
    // Deepening: a search to depth d keeps only the positions that could still win
    // within d, so each depth from the start's bound up is searched with the tightest
    // bound it allows, and the first with a win is the shortest. Its positions are
    // the ones reported: those that could lie on a win of the shortest length.
    // max_states caps the level's whole work, every round's positions together: a level
    // no depth wins would otherwise search one round a turn of its budget, each within
    // the cap.
    const int budget = limits.max_depth >= 0 ? limits.max_depth : level.turn_budget;
    const LevelState start = search_state(level);
    WorkerPool pool(limits.threads ? limits.threads : default_threads());
    SearchLimits each = limits;
    SearchResult result;
    std::size_t searched = 0;
    const int first = limits.deepen ? std::min(budget, std::max(1, MoveBound(start)(start))) : budget;
    for (int depth = first; depth <= budget; ++depth) {
        each.max_depth = depth;
        each.max_states = limits.max_states - std::min(searched, limits.max_states);
        result = search_to(level, each, pool);
        searched += result.stored;
        if (result.won || result.gave_up) break;
    }
    result.searched = searched;
    return result;
}

}  // namespace burrow::solver

#include "tools/solver/search.h"

#include <algorithm>
#include <limits>

#include "CODE/rules/move.h"
#include "CODE/rules/targets.h"

namespace burrow::solver {

using namespace burrow::rules;

namespace {

constexpr std::uint16_t SCORED_INDEX = 511;

std::uint16_t cell_index(Cell c) {
    return on_board(c) ? static_cast<std::uint16_t>(c.x * board_hight + c.y) : SCORED_INDEX;
}
Cell index_cell(std::uint16_t i) {
    return i == SCORED_INDEX ? SCORED_COORDS : Cell{i / board_hight, i % board_hight};
}
std::uint16_t pack(const PieceEntry& e) {
    return static_cast<std::uint16_t>(cell_index(e.cell) | (static_cast<int>(e.direction) << 9));
}
PieceEntry unpack(std::uint16_t v) {
    return {index_cell(static_cast<std::uint16_t>(v & 511)), static_cast<Direction>(v >> 9)};
}

// Positions packed as fixed-width rows of 16-bit words, with an open-address
// set of row numbers: compact enough for tens of millions of positions.
class PositionSet {
public:
    explicit PositionSet(std::size_t width) : width_(width), slots_(1 << 16, 0) {}

    std::size_t size() const { return rows_.size() / width_; }
    const std::uint16_t* row(std::size_t i) const { return rows_.data() + i * width_; }

    // Index of the row, and whether it was new.
    std::pair<std::size_t, bool> insert(const std::vector<std::uint16_t>& key) {
        if ((size() + 1) * 2 > slots_.size()) grow();
        std::size_t slot = hash(key.data()) & (slots_.size() - 1);
        while (slots_[slot] != 0) {
            const std::size_t i = slots_[slot] - 1;
            if (std::equal(key.begin(), key.end(), row(i))) return {i, false};
            slot = (slot + 1) & (slots_.size() - 1);
        }
        rows_.insert(rows_.end(), key.begin(), key.end());
        slots_[slot] = static_cast<std::uint32_t>(size());
        return {size() - 1, true};
    }

private:
    std::size_t hash(const std::uint16_t* k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < width_; ++i) h = (h ^ k[i]) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    void grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        for (std::size_t i = 0; i < size(); ++i) {
            std::size_t slot = hash(row(i)) & (slots_.size() - 1);
            while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }
    std::size_t width_;
    std::vector<std::uint16_t> rows_;
    std::vector<std::uint32_t> slots_;
};

class Codec {
public:
    explicit Codec(const PieceLists& start) : start_(start) {}

    std::size_t width() const {
        return start_.rabbit_list.size() + start_.squirell_list.size() + start_.wood_list.size() +
               start_.lily_list.size();
    }
    void encode(const PieceLists& p, std::vector<std::uint16_t>& out) const {
        out.clear();
        for (const PieceEntry& e : p.rabbit_list) out.push_back(pack(e));
        for (const PieceEntry& e : p.squirell_list) out.push_back(pack(e));
        for (const WoodEntry& w : p.wood_list) out.push_back(cell_index(w.cells.front()));
        for (const PieceEntry& e : p.lily_list) out.push_back(pack(e));
    }
    PieceLists decode(const std::uint16_t* k) const {
        PieceLists p = start_;
        for (PieceEntry& e : p.rabbit_list) e = unpack(*k++);
        for (PieceEntry& e : p.squirell_list) e = unpack(*k++);
        for (WoodEntry& w : p.wood_list) {
            const Cell first = index_cell(*k++);
            const int dx = first.x - w.cells.front().x;
            const int dy = first.y - w.cells.front().y;
            for (Cell& c : w.cells) c = {c.x + dx, c.y + dy};
        }
        for (PieceEntry& e : p.lily_list) e = unpack(*k++);
        return p;
    }

private:
    PieceLists start_;
};

int rabbits_out(const PieceLists& p) {
    int n = 0;
    for (const PieceEntry& e : p.rabbit_list) n += on_board(e.cell) ? 1 : 0;
    return n;
}

// Fewest moves the rabbits still need: one scoring move each, and one more for
// a rabbit out of line with the hole unless something can carry it there (a
// log it stands on; in the lily variant a pad may drift under any rabbit).
int moves_needed(const LevelState& s) {
    int need = 0;
    const bool pads = s.rules->has_lilies;
    for (const PieceEntry& e : s.pieces.rabbit_list) {
        if (!on_board(e.cell)) continue;
        const bool in_line = e.cell.x == s.HOLE.x || e.cell.y == s.HOLE.y;
        const bool carried = pads || s.board.has(e.cell, CELL_WOOD);
        need += (in_line || carried) ? 1 : 2;
    }
    return need;
}

struct Candidate {
    PieceKind kind;
    Cell from;
    Cell target;
};

struct Edge {
    std::uint32_t parent;
    Click click;
};

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

SearchResult solve(const LevelData& level, const SearchLimits& limits) {
    SearchResult result;
    LevelState work = new_level_state(level, 0);
    const int budget = limits.max_depth >= 0 ? limits.max_depth : level.turn_budget;
    const Codec codec(work.pieces);
    work.undo_list.clear();  // the search keeps its own history
    work.start = {};

    PositionSet seen(codec.width());
    std::vector<Edge> edges;
    std::vector<std::uint64_t> paths;
    std::vector<std::uint16_t> key;
    codec.encode(work.pieces, key);
    seen.insert(key);
    edges.push_back({0, {}});
    paths.push_back(1);

    std::size_t layer_begin = 0;
    std::size_t layer_end = 1;
    std::optional<Edge> winning;
    std::vector<Candidate> moves;
    for (int depth = 0; depth < budget && layer_begin < layer_end && !winning; ++depth) {
        for (std::size_t idx = layer_begin; idx < layer_end; ++idx) {
            const PieceLists pieces = codec.decode(seen.row(idx));
            const int turns = budget - depth;
            const int rabbits = rabbits_out(pieces);
            restore_position(work, pieces, turns, rabbits);
            // Every offered move of every piece, then each one played from the parent.
            moves.clear();
            for (PieceKind kind : {PieceKind::rabbit, PieceKind::squirrel}) {
                const auto& list = work.list(kind);
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const Cell from = list[i].cell;
                    if (!on_board(from)) continue;
                    auto pick = select_piece(work, kind, from);
                    if (!pick || pick->piece.index != static_cast<int>(i)) continue;
                    for (const MoveEntry& m : pick->moves) {
                        if (m.enabled) moves.push_back({kind, from, m.target});
                    }
                }
            }
            for (const Candidate& c : moves) {
                restore_position(work, pieces, turns, rabbits);
                work.victory = false;
                select_piece(work, c.kind, c.from);
                play_move(work, c.target, false);
                const Click click{c.from, c.target};
                if (work.victory) {
                    result.shortest_wins = add_saturating(result.shortest_wins, paths[idx]);
                    if (!winning) winning = Edge{static_cast<std::uint32_t>(idx), click};
                    continue;
                }
                if (winning || moves_needed(work) > work.turns_left) continue;
                codec.encode(work.pieces, key);
                auto [at, fresh] = seen.insert(key);
                if (fresh) {
                    edges.push_back({static_cast<std::uint32_t>(idx), click});
                    paths.push_back(paths[idx]);
                } else if (at >= layer_end) {
                    paths[at] = add_saturating(paths[at], paths[idx]);
                }
            }
            if (seen.size() > limits.max_states) {
                result.gave_up = true;
                result.states = seen.size();
                return result;
            }
        }
        if (winning) {
            result.won = true;
            result.shortest = depth + 1;
        }
        layer_begin = layer_end;
        layer_end = seen.size();
    }
    result.states = seen.size();
    if (!winning) return result;
    result.solution.push_back(winning->click);
    for (std::uint32_t at = winning->parent; at != 0; at = edges[at].parent) result.solution.push_back(edges[at].click);
    std::reverse(result.solution.begin(), result.solution.end());
    return result;
}

}  // namespace burrow::solver

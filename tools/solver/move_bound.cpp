// Each rabbit still on the board needs at least as many moves as it needs leaps in a
// looser game: every cell a piece could ever stand on is open (ground, any cell a log
// can roll to, any cell on a pad's circuit, any water a swim ring can paddle to), a leap
// goes over at most as many cells as there are pieces to leap over, and a carrier's
// shift is free. A leap goes any way but back, as a move does, and faces the rabbit its
// own way; a carrier leaves the facing as it was. A move moves one rabbit by one such
// leap; a carried rider moves for nothing, so summing over the rabbits stays a lower bound.
// Water holds a rabbit only on a ring, so a leap crosses no more cells of a pond than the
// pond has rings (one fewer when it leaves from one: the rabbit's own), and a paddle is a
// leap of one cell. Crabs are pieces to leap over, on ground that is open already.
#include "tools/solver/move_bound.h"

#include <algorithm>
#include <set>
#include <utility>

#include "CODE/rules/variant.h"
#include "tools/solver/player_moves.h"

namespace burrow::solver {

using namespace burrow::rules;

namespace {

constexpr int CELLS = board_length * board_hight;
constexpr std::uint8_t FAR = 255;
constexpr Direction WAYS[] = {Direction::right, Direction::left, Direction::down, Direction::up};

int index_of(Cell c) { return c.y * board_length + c.x; }
// Facings are numbered as WAYS; BACK[f] is the way behind facing f.
constexpr std::size_t BACK[] = {1, 0, 3, 2};
std::size_t leap_index(int cell, std::size_t facing) { return static_cast<std::size_t>(cell) * 4 + facing; }

struct LooseBoard {
    std::array<bool, CELLS> open{};
    std::array<bool, CELLS> water{};  // open cells of a pond with rings
    // reach[cell][way]: the longest leap from the cell that way over open cells that the
    // ponds' rings allow, before the cap on the cells leapt over.
    std::array<std::array<std::uint8_t, 4>, CELLS> reach{};
    std::vector<std::pair<int, int>> free_shifts;  // both ways
};

constexpr int NO_POND = -1;

// Ponds: water cells joined side by side. A ring never leaves its pond (a paddle goes one
// cell onto water), so every cell of a pond with a ring is one a rabbit may stand on.
struct Ponds {
    std::array<int, CELLS> pond;  // the cell's pond, or NO_POND
    std::vector<int> rings;       // rings floating in each pond
};

Ponds find_ponds(const LevelState& s) {
    Ponds p;
    p.pond.fill(NO_POND);
    // Flag 9 is water only where the variant says so (a conveyor in others), and only rings
    // float on it.
    if (!s.rules->has(Feature::water) || !s.rules->has(Feature::rings)) return p;
    for (int i = 0; i < CELLS; ++i) {
        const Cell first{i % board_length, i / board_length};
        if (!s.board.has(first, CELL_WATER) || p.pond[i] != NO_POND) continue;
        const int id = static_cast<int>(p.rings.size());
        p.rings.push_back(0);
        p.pond[i] = id;
        std::vector<Cell> todo{first};
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (Direction way : WAYS) {
                const Cell n = step(c, way);
                if (!s.board.has(n, CELL_WATER) || p.pond[index_of(n)] != NO_POND) continue;
                p.pond[index_of(n)] = id;
                todo.push_back(n);
            }
        }
    }
    for (const SwimRingEntry& r : s.pieces.swim_ring_list) {
        if (on_board(r.cell) && p.pond[index_of(r.cell)] != NO_POND) ++p.rings[p.pond[index_of(r.cell)]];
    }
    return p;
}

// Opens the ponds with rings and finds how far each leap may go: each cell of a pond on
// its way needs a ring of that pond under it at the time, except where a paddle takes the
// rabbit's own ring one cell on.
void find_reach(const LevelState& s, LooseBoard& b) {
    const Ponds p = find_ponds(s);
    for (int i = 0; i < CELLS; ++i) {
        if (p.pond[i] != NO_POND && p.rings[p.pond[i]] > 0) b.open[i] = b.water[i] = true;
    }
    std::vector<int> left;
    for (int i = 0; i < CELLS; ++i) {
        const Cell from{i % board_length, i / board_length};
        const int home = p.pond[i];
        for (std::size_t w = 0; w < 4; ++w) {
            left = p.rings;
            if (home != NO_POND) --left[home];
            int k = 0;
            for (Cell t = step(from, WAYS[w]); on_board(t) && b.open[index_of(t)]; t = step(t, WAYS[w])) {
                const int pond = p.pond[index_of(t)];
                if (pond != NO_POND && --left[pond] < 0) {
                    if (k == 0 && pond == home) k = 1;  // the paddle
                    break;
                }
                ++k;
            }
            b.reach[i][w] = static_cast<std::uint8_t>(k);
        }
    }
}

LooseBoard loose_board(const LevelState& s) {
    LooseBoard b;
    for (int y = 0; y < board_hight; ++y) {
        for (int x = 0; x < board_length; ++x) b.open[index_of({x, y})] = s.board.any({x, y}, s.standable);
    }
    // A log rolls across its length to any free cell of the board, so it can lie anywhere
    // along its own rows (vertical) or columns (horizontal); a rider shifts one cell with it.
    for (const WoodEntry& log : s.pieces.wood_list) {
        const Direction roll = log.axis == WoodAxis::vertical ? Direction::right : Direction::down;
        std::set<int> lines;
        for (Cell c : log.cells) lines.insert(log.axis == WoodAxis::vertical ? c.y : c.x);
        for (int line : lines) {
            const int span = log.axis == WoodAxis::vertical ? board_length : board_hight;
            for (int k = 0; k < span; ++k) {
                const Cell c = log.axis == WoodAxis::vertical ? Cell{k, line} : Cell{line, k};
                b.open[index_of(c)] = true;
                const Cell n = step(c, roll);
                if (on_board(n)) b.free_shifts.push_back({index_of(c), index_of(n)});
            }
        }
    }
    // A pad's circuit depends on the rotators alone; a blocked pad waits on it.
    for (const PieceEntry& pad : s.pieces.lily_list) {
        Cell c = pad.cell;
        Direction d = pad.direction;
        std::set<std::pair<Cell, Direction>> seen;
        while (d != Direction::none && seen.insert({c, d}).second) {
            b.open[index_of(c)] = true;
            const Cell n = step(c, d);
            if (!on_board(n)) break;
            b.free_shifts.push_back({index_of(c), index_of(n)});
            c = n;
            for (const RotatorEntry& r : s.rotator_list) {
                if (r.cell == c) d = r.direction;
            }
        }
        b.open[index_of(c)] = true;
    }
    find_reach(s, b);
    return b;
}

// Fewest loose leaps to the hole from every cell and facing, a leap crossing at most
// `over` cells. With `free_paddles` a step from water to water (a paddle) costs nothing,
// so the table counts the moves that are not paddles.
std::array<std::uint8_t, CELLS * 4> loose_leaps(const LooseBoard& b, Cell hole, int over, bool free_paddles) {
    std::array<std::uint8_t, CELLS * 4> leaps;
    leaps.fill(FAR);
    for (std::size_t f = 0; f < 4; ++f) leaps[leap_index(index_of(hole), f)] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < board_hight; ++y) {
            for (int x = 0; x < board_length; ++x) {
                const int i = index_of({x, y});
                if (!b.open[i]) continue;
                // The best leap each way, facing that way once it lands.
                std::array<int, 4> by_way;
                for (std::size_t w = 0; w < 4; ++w) {
                    by_way[w] = FAR;
                    const int most = std::min(over + 1, static_cast<int>(b.reach[i][w]));
                    for (int k = 1; k <= most; ++k) {
                        const int to = index_of(step({x, y}, WAYS[w], k));
                        const int cost = free_paddles && k == 1 && b.water[i] && b.water[to] ? 0 : 1;
                        by_way[w] = std::min<int>(by_way[w], leaps[leap_index(to, w)] + cost);
                    }
                }
                for (std::size_t f = 0; f < 4; ++f) {
                    int best = leaps[leap_index(i, f)];
                    for (std::size_t w = 0; w < 4; ++w) {
                        if (w != BACK[f]) best = std::min(best, by_way[w]);
                    }
                    if (best < leaps[leap_index(i, f)]) {
                        leaps[leap_index(i, f)] = static_cast<std::uint8_t>(best);
                        changed = true;
                    }
                }
            }
        }
        for (const auto& [a, c] : b.free_shifts) {
            for (std::size_t f = 0; f < 4; ++f) {
                std::uint8_t& la = leaps[leap_index(a, f)];
                std::uint8_t& lc = leaps[leap_index(c, f)];
                const std::uint8_t m = std::min(la, lc);
                if (la != m || lc != m) changed = true;
                la = lc = m;
            }
        }
    }
    return leaps;
}

// The cells a dry leap (one that touches no water) joins, as components: a rabbit
// outside the hole's must touch water on its way, and a ring must be there then.
std::array<int, CELLS> dry_components(const LooseBoard& b, int over) {
    std::array<int, CELLS> comp;
    comp.fill(NO_POND);
    int next = 0;
    for (int first = 0; first < CELLS; ++first) {
        if (!b.open[first] || b.water[first] || comp[first] != NO_POND) continue;
        comp[first] = next;
        std::vector<int> todo{first};
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            for (Direction way : WAYS) {
                Cell t = step({i % board_length, i / board_length}, way);
                for (int k = 1; k <= over + 1 && on_board(t) && b.open[index_of(t)] && !b.water[index_of(t)]; ++k, t = step(t, way)) {
                    if (comp[index_of(t)] != NO_POND) continue;
                    comp[index_of(t)] = next;
                    todo.push_back(index_of(t));
                }
            }
        }
        ++next;
    }
    return comp;
}

// The first water cell on each line from `from` within a leap of `over` cells, over dry
// open cells only.
template <typename Each>
void first_water(const LooseBoard& b, int from, int over, Each&& each) {
    for (Direction way : WAYS) {
        Cell t = step({from % board_length, from / board_length}, way);
        for (int k = 1; k <= over + 1 && on_board(t) && b.open[index_of(t)]; ++k, t = step(t, way)) {
            if (b.water[index_of(t)]) {
                each(index_of(t));
                break;
            }
        }
    }
}

// Paddles from every water cell to the nearest of `targets`, through water: what a ring
// there must travel before a rabbit can use it on one of them.
MoveBound::Paddles paddles_to(const LooseBoard& b, const std::vector<int>& targets) {
    MoveBound::Paddles d;
    d.fill(FAR);
    std::vector<int> todo;
    for (int t : targets) {
        if (d[t] == FAR) todo.push_back(t);
        d[t] = 0;
    }
    for (std::size_t at = 0; at < todo.size(); ++at) {
        const int i = todo[at];
        for (Direction way : WAYS) {
            const Cell n = step({i % board_length, i / board_length}, way);
            if (!on_board(n) || !b.water[index_of(n)] || d[index_of(n)] != FAR) continue;
            d[index_of(n)] = static_cast<std::uint8_t>(d[i] + 1);
            todo.push_back(index_of(n));
        }
    }
    return d;
}

// Rings move only under a paddle, one cell each. A rabbit outside the hole's dry
// component must at some time touch water where it can first reach it from its own
// component (landing on a ring or leaping over a rider), and later touch water from
// which a dry leap reaches the hole's component; a ring is under it each time. So the
// paddles are at least the farthest any ring must come for one such touch, and the other
// moves at least the loose leaps with paddles free.
MoveBound::RingTravel ring_travel(const LevelState& start, const LooseBoard& b, int over) {
    MoveBound::RingTravel t;
    t.dry_comp = dry_components(b, over);
    t.hole_comp = t.dry_comp[static_cast<std::size_t>(index_of(start.HOLE))];
    int comps = 0;
    for (int c : t.dry_comp) comps = std::max(comps, c + 1);
    std::vector<std::vector<int>> first(static_cast<std::size_t>(comps));
    std::vector<int> last;  // water from which a dry leap lands in the hole's component
    for (int i = 0; i < CELLS; ++i) {
        const int comp = t.dry_comp[static_cast<std::size_t>(i)];
        if (comp == NO_POND) continue;
        first_water(b, i, over, [&](int w) {
            first[static_cast<std::size_t>(comp)].push_back(w);
            if (comp == t.hole_comp) last.push_back(w);
        });
    }
    for (const auto& targets : first) t.to_first_water.push_back(paddles_to(b, targets));
    t.to_last_water = paddles_to(b, last);
    return t;
}

}  // namespace

MoveBound::MoveBound(const LevelState& start) {
    for (int y = 0; y < board_hight; ++y) {
        for (int x = 0; x < board_length; ++x) fixed_occupiers_ += start.board.has({x, y}, CELL_OBJECT) ? 1 : 0;
    }
    fixed_occupiers_ += static_cast<int>(start.pieces.squirell_list.size());
    // Crabs occupy their cells, so a leap may go over them. They walk only on ground, which
    // is open already, so counting their cells is all they change: wherever they walk, a
    // leap crosses no more cells than there are pieces.
    for (const CrabEntry& c : start.pieces.crab_list) fixed_occupiers_ += crab_row(c.cell, start.crab_trio).count;
    const LooseBoard board = loose_board(start);
    const int most = std::max(0, static_cast<int>(start.pieces.rabbit_list.size()) - 1) + fixed_occupiers_;
    for (int over = 0; over <= most; ++over) leaps_.push_back(loose_leaps(board, start.HOLE, over, false));
    rings_ = !start.pieces.swim_ring_list.empty() && std::any_of(board.water.begin(), board.water.end(), [](bool w) { return w; });
    if (!rings_) return;
    for (int over = 0; over <= most; ++over) leaps_off_paddles_.push_back(loose_leaps(board, start.HOLE, over, true));
    // The start's cap on a leap holds for every later position, with fewer rabbits.
    travel_ = ring_travel(start, board, most);
}

int MoveBound::nearest_ring(const LevelState& s, const Paddles& to) {
    int best = FAR;
    for (const SwimRingEntry& r : s.pieces.swim_ring_list) {
        if (on_board(r.cell)) best = std::min<int>(best, to[static_cast<std::size_t>(index_of(r.cell))]);
    }
    return best;
}

bool MoveBound::models(Feature f) {
    // What each feature does to a rabbit's way to the hole, as the bound counts it: logs
    // and pads carry (a rabbit out of line may be brought into line), squirrels and crabs
    // are pieces to leap over, water is a gap but where a ring floats, rings move a cell a
    // paddle.
    switch (f) {
        case Feature::squirrels:
        case Feature::logs:
        case Feature::pads:
        case Feature::water:
        case Feature::rings:
        case Feature::crabs: return true;
    }
    return false;
}

std::optional<Feature> MoveBound::unmodelled(const VariantRules& row) {
    for (Feature f : row.features) {
        if (!models(f)) return f;
    }
    return std::nullopt;
}

int MoveBound::operator()(const LevelState& s) const {
    const int on = rabbits_out(s.pieces);
    if (on == 0) return 0;
    const auto over = static_cast<std::size_t>(std::min<int>(on - 1 + fixed_occupiers_, static_cast<int>(leaps_.size()) - 1));
    const Table& leaps = leaps_[over];
    const bool pads = s.rules->has(Feature::pads);
    int need = 0, not_paddles = 0, travel = 0;
    bool last_touch = false;
    for (const PieceEntry& e : s.pieces.rabbit_list) {
        if (!on_board(e.cell)) continue;
        // One scoring move each, and one more out of line with the hole unless a
        // carrier (the log it stands on; in the lily variant any pad) can bring it there.
        const bool in_line = e.cell.x == s.HOLE.x || e.cell.y == s.HOLE.y;
        const bool carried = pads || s.board.has(e.cell, CELL_WOOD);
        // The loader gives every rabbit a facing; none (a rabbit that never moves) reads as right.
        const std::size_t facing = e.direction == Direction::none ? 0 : static_cast<std::size_t>(e.direction) - 1;
        need += std::max<int>(leaps[leap_index(index_of(e.cell), facing)], (in_line || carried) ? 1 : 2);
        if (!rings_) continue;
        // A paddle can bring a rider into line, so only the scoring move is sure.
        not_paddles += std::max<int>(leaps_off_paddles_[over][leap_index(index_of(e.cell), facing)], 1);
        const int comp = travel_.dry_comp[static_cast<std::size_t>(index_of(e.cell))];
        if (comp == travel_.hole_comp && comp != NO_POND) continue;
        last_touch = true;
        if (comp != NO_POND) travel = std::max(travel, nearest_ring(s, travel_.to_first_water[static_cast<std::size_t>(comp)]));
    }
    if (last_touch) travel = std::max(travel, nearest_ring(s, travel_.to_last_water));
    return rings_ ? std::max(need, not_paddles + travel) : need;
}

}  // namespace burrow::solver

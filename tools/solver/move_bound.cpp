// Each rabbit still on the board needs at least as many moves as it needs leaps in a
// looser game: every cell a piece could ever stand on is open (ground, any cell a log
// can roll to, any cell on a pad's circuit, any water a swim ring can paddle to), a
// carrier's shift is free (a pad's only the way its circuit runs), and every cell a leap
// crosses is occupied: an obstacle where one stands (it never moves, and is never a
// landing), a crab on the ground its lane walks, a squirrel, or one of the other rabbits
// still on the board, on water a rider on a ring. A leap goes any way but back, as a
// move does, and faces the rabbit its own way; a carrier leaves the facing as it was. A
// move moves one rabbit by one such leap; a carried rider moves for nothing, so summing
// over the rabbits stays a lower bound. Water holds a rabbit only on a ring, so a leap
// touches no more cells of a pond than the pond has rings (the rabbit's own among them),
// and a paddle is a leap of one cell. The hole is crossed only where something can stand
// on it. An ice slide carries the piece on from where a leap lands on ice, over the ice
// ahead and onto one cell of plain ground beyond, as far as the fixed obstacles let it
// (a piece that might stop it sooner is left out, so the real end is among those cells).
// The farthest rabbit, counted leaping over no rabbit, bounds the moves too.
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

constexpr int NO_POND = -1;

struct LooseBoard {
    std::array<bool, CELLS> open{};   // a cell a rabbit may land on
    std::array<bool, CELLS> water{};  // open cells of a pond with rings
    std::array<bool, CELLS> rock{};   // obstacles: always occupied, never a landing
    std::array<int, CELLS> pond{};    // the cell's pond, or NO_POND
    std::vector<int> rings;           // rings floating in each pond
    std::array<bool, CELLS> ice{};    // a leap landing here slides on
    std::array<bool, CELLS> slides_onto{};  // ground a slide may enter (no obstacle)
    std::array<bool, CELLS> pad_circuit{};  // cells a pad may drift onto
    bool any_ice = false;
    int hole = 0;
    bool hole_passable = true;        // something can stand on the hole, so a leap may cross it
    int squirrels = 0;
    // Each crab's cells can only ever lie on the run of ground its lane walks.
    struct CrabRun {
        std::array<bool, CELLS> on{};
        int cells = 1;
    };
    std::vector<CrabRun> crabs;
    std::vector<std::pair<int, int>> free_shifts;  // a rider at the first cell may be carried to the second
    // The same by carrier: within one turn a log carries a rider that is not the mover (as
    // the mover leaves it), and then a pad may carry whoever stands on it.
    std::vector<std::vector<int>> log_shifts = std::vector<std::vector<int>>(CELLS);
    std::vector<std::vector<int>> pad_shifts = std::vector<std::vector<int>>(CELLS);
};

// Ponds: water cells joined side by side. A ring never leaves its pond (a paddle goes one
// cell onto water), so every cell of a pond with a ring is one a rabbit may stand on.
void find_ponds(const LevelState& s, LooseBoard& b) {
    b.pond.fill(NO_POND);
    // Flag 9 is water only where the variant says so (a conveyor in others), and only rings
    // float on it.
    if (!s.rules->has(Feature::water) || !s.rules->has(Feature::rings)) return;
    for (int i = 0; i < CELLS; ++i) {
        const Cell first{i % board_length, i / board_length};
        if (!s.board.has(first, CELL_WATER) || b.pond[i] != NO_POND) continue;
        const int id = static_cast<int>(b.rings.size());
        b.rings.push_back(0);
        b.pond[i] = id;
        std::vector<Cell> todo{first};
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (Direction way : WAYS) {
                const Cell n = step(c, way);
                if (!s.board.has(n, CELL_WATER) || b.pond[index_of(n)] != NO_POND) continue;
                b.pond[index_of(n)] = id;
                todo.push_back(n);
            }
        }
    }
    for (const SwimRingEntry& r : s.pieces.swim_ring_list) {
        if (on_board(r.cell) && b.pond[index_of(r.cell)] != NO_POND) ++b.rings[b.pond[index_of(r.cell)]];
    }
    for (int i = 0; i < CELLS; ++i) {
        if (b.pond[i] != NO_POND && b.rings[b.pond[i]] > 0 && !b.rock[i]) b.open[i] = b.water[i] = true;
    }
}

// The cells a crab may ever cover: it walks only along its lane's axis, over ground that
// is neither the hole nor an obstacle (a trio only sideways, and only with a sideways lane).
void find_crab_runs(const LevelState& s, LooseBoard& b) {
    for (const CrabEntry& c : s.pieces.crab_list) {
        LooseBoard::CrabRun run;
        const CrabRow row = crab_row(c.cell, s.crab_trio);
        run.cells = row.count;
        for (Cell cell : row) run.on[index_of(cell)] = true;
        const bool walks = c.lane != Direction::none && (!s.crab_trio || horizontal(c.lane));
        const auto walkable = [&](Cell t) {
            return on_board(t) && s.board.has(t, CELL_GROUND) && !s.board.has(t, CELL_HOLE) && !s.board.has(t, CELL_OBJECT);
        };
        for (Cell start : row) {
            for (Direction way : {c.lane, opposite(c.lane)}) {
                if (!walks) break;
                for (Cell t = step(start, way); walkable(t); t = step(t, way)) run.on[index_of(t)] = true;
            }
        }
        b.crabs.push_back(run);
    }
}

// Every length a leap from the cell that way may have when at most `rabbits` other
// rabbits are there to be leapt over (bit L set: a leap of L cells). Each cell crossed is
// occupied: an obstacle where one stands, else a squirrel, a crab on its run, or a rabbit;
// on water a rider on a ring of that pond, so the cells of a pond it touches are no more
// than the pond's rings (the rabbit's own among them), except a paddle, which takes the
// rabbit's own ring one cell on.
std::uint32_t leap_lengths(const LooseBoard& b, int from, std::size_t way, int rabbits, std::vector<int>& left) {
    left = b.rings;
    const int home = b.pond[static_cast<std::size_t>(from)];
    if (home != NO_POND) --left[static_cast<std::size_t>(home)];
    // Crossed ground cells a crab could fill, matched to the crabs' cells (a cell on two
    // runs may take either crab, so the count is a matching, found by augmenting paths).
    std::vector<int> crossed;              // ground cells crossed so far
    std::vector<int> slot_of;              // per crossed cell: the crab slot it took, or -1
    std::vector<int> cell_in_slot;         // per crab slot: the crossed cell's position, or -1
    std::vector<std::size_t> slot_crab;
    for (std::size_t c = 0; c < b.crabs.size(); ++c) {
        for (int k = 0; k < b.crabs[c].cells; ++k) slot_crab.push_back(c);
    }
    cell_in_slot.assign(slot_crab.size(), -1);
    std::vector<char> seen;
    const auto augment = [&](auto&& self, int at) -> bool {
        for (std::size_t sl = 0; sl < slot_crab.size(); ++sl) {
            if (seen[sl] || !b.crabs[slot_crab[sl]].on[static_cast<std::size_t>(crossed[static_cast<std::size_t>(at)])]) continue;
            seen[sl] = 1;
            if (cell_in_slot[sl] < 0 || self(self, cell_in_slot[sl])) {
                cell_in_slot[sl] = at;
                slot_of[static_cast<std::size_t>(at)] = static_cast<int>(sl);
                return true;
            }
        }
        return false;
    };
    int movers = 0;  // crossed cells that need a rabbit or a squirrel
    std::uint32_t lengths = 0;
    Cell t = step({from % board_length, from / board_length}, WAYS[way]);
    for (int k = 1; on_board(t); ++k, t = step(t, WAYS[way])) {
        const int i = index_of(t);
        if (!b.open[i] && !b.rock[i]) break;  // a gap ends every scan
        const int pond = b.pond[static_cast<std::size_t>(i)];
        const bool rings_ok = pond == NO_POND || left[static_cast<std::size_t>(pond)] > 0;
        if (b.open[i]) {
            if (rings_ok) lengths |= std::uint32_t{1} << k;
            else if (k == 1 && pond == home) lengths |= std::uint32_t{1} << k;  // the paddle
        }
        // Crossed, on to the next cell:
        if (b.rock[i]) continue;
        if (i == b.hole && !b.hole_passable) break;
        if (!rings_ok) break;
        if (pond != NO_POND) {
            --left[static_cast<std::size_t>(pond)];
        } else if (!slot_crab.empty()) {
            crossed.push_back(i);
            slot_of.push_back(-1);
            seen.assign(slot_crab.size(), 0);
            if (augment(augment, static_cast<int>(crossed.size()) - 1)) continue;
        }
        if (++movers > rabbits + b.squirrels) break;
    }
    return lengths;
}

// A log rolls one cell across its length when a piece jumps off it the other way, so it
// can only go where a cell beside it could hold that jump's first step (open ground, a pad's
// circuit, a place another log may reach, or an obstacle to leap: never the log's own
// places, as it has just left them), onto cells of the board that no obstacle holds. From
// its start, every place reachable that way, all logs together until none can reach more;
// each is open, and a rider shifts one cell between neighbours.
void add_log_places(const LevelState& s, LooseBoard& b) {
    const auto& logs = s.pieces.wood_list;
    std::vector<std::set<int>> places(logs.size(), std::set<int>{0});
    const auto cell_at = [&](const WoodEntry& log, Cell c, int shift) {
        return log.axis == WoodAxis::vertical ? Cell{c.x + shift, c.y} : Cell{c.x, c.y + shift};
    };
    const auto fits = [&](const WoodEntry& log, int shift) {
        for (Cell c : log.cells) {
            const Cell at = cell_at(log, c, shift);
            if (!on_board(at) || b.rock[index_of(at)]) return false;
        }
        return true;
    };
    // The cells each log may cover; the ground under a log is open all the same.
    std::vector<std::array<bool, CELLS>> covers(logs.size(), std::array<bool, CELLS>{});
    for (std::size_t l = 0; l < logs.size(); ++l) {
        for (Cell c : logs[l].cells) covers[l][index_of(c)] = true;
    }
    const auto standable_beside = [&](std::size_t l, int i) {
        if (b.rock[i] || b.pad_circuit[i] || s.board.any(Cell{i % board_length, i / board_length}, s.standable & ~flag_bit(CELL_WOOD))) {
            return true;
        }
        for (std::size_t m = 0; m < logs.size(); ++m) {
            if (m != l && covers[m][i]) return true;
        }
        return false;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t l = 0; l < logs.size(); ++l) {
            const WoodEntry& log = logs[l];
            for (const int shift : std::vector<int>(places[l].begin(), places[l].end())) {
                for (const int roll : {1, -1}) {
                    if (places[l].count(shift + roll) || !fits(log, shift + roll)) continue;
                    // The jump goes the other way from one of the log's cells.
                    const bool jump = std::any_of(log.cells.begin(), log.cells.end(), [&](Cell c) {
                        const Cell beside = cell_at(log, c, shift - roll);
                        return on_board(beside) && standable_beside(l, index_of(beside));
                    });
                    if (!jump) continue;
                    places[l].insert(shift + roll);
                    for (Cell c : log.cells) covers[l][index_of(cell_at(log, c, shift + roll))] = true;
                    grew = true;
                }
            }
        }
    }
    for (std::size_t l = 0; l < logs.size(); ++l) {
        const WoodEntry& log = logs[l];
        for (const int shift : places[l]) {
            for (Cell c : log.cells) b.open[index_of(cell_at(log, c, shift))] = true;
            if (!places[l].count(shift + 1)) continue;
            for (Cell c : log.cells) {
                const int from = index_of(cell_at(log, c, shift)), to = index_of(cell_at(log, c, shift + 1));
                b.free_shifts.push_back({from, to});
                b.free_shifts.push_back({to, from});
                b.log_shifts[static_cast<std::size_t>(from)].push_back(to);
                b.log_shifts[static_cast<std::size_t>(to)].push_back(from);
            }
        }
    }
}

LooseBoard loose_board(const LevelState& s) {
    LooseBoard b;
    for (int y = 0; y < board_hight; ++y) {
        for (int x = 0; x < board_length; ++x) {
            const int i = index_of({x, y});
            b.rock[i] = s.board.has({x, y}, CELL_OBJECT);
            b.open[i] = !b.rock[i] && s.board.any({x, y}, s.standable);
            b.ice[i] = s.ice.has({x, y});
            b.slides_onto[i] = !b.rock[i] && s.board.has({x, y}, CELL_GROUND);
            b.any_ice = b.any_ice || b.ice[i];
        }
    }
    b.hole = index_of(s.HOLE);
    b.squirrels = static_cast<int>(s.pieces.squirell_list.size());
    // Nothing stands on the hole but a squirrel (where the hole is no barrier to it), a log
    // rolled onto it or a pad: a rabbit there has scored, a crab never walks onto it.
    // A slide may also leave a rabbit standing on it unscored.
    b.hole_passable = s.rules->has(Feature::squirrels) || s.rules->has(Feature::logs) ||
                      s.rules->has(Feature::pads) || s.rules->has(Feature::ice);
    // A pad's circuit depends on the rotators alone; a blocked pad waits on it.
    for (const PieceEntry& pad : s.pieces.lily_list) {
        Cell c = pad.cell;
        Direction d = pad.direction;
        std::set<std::pair<Cell, Direction>> seen;
        while (d != Direction::none && seen.insert({c, d}).second) {
            b.open[index_of(c)] = !b.rock[index_of(c)];
            b.pad_circuit[index_of(c)] = true;
            const Cell n = step(c, d);
            if (!on_board(n)) break;
            b.free_shifts.push_back({index_of(c), index_of(n)});  // a pad drifts one way only
            b.pad_shifts[static_cast<std::size_t>(index_of(c))].push_back(index_of(n));
            c = n;
            for (const RotatorEntry& r : s.rotator_list) {
                if (r.cell == c) d = r.direction;
            }
        }
        b.open[index_of(c)] = !b.rock[index_of(c)];
        b.pad_circuit[index_of(c)] = true;
    }
    add_log_places(s, b);
    find_ponds(s, b);
    find_crab_runs(s, b);
    return b;
}

// reach[cell * 4 + way]: the lengths a leap may have (leap_lengths), for one count of rabbits.
using Reach = std::array<std::uint32_t, CELLS * 4>;

// Calls `each(k)` for each length k a leap from cell `i` way `w` may have, shortest first.
template <typename Each>
void each_leap_length(const Reach& reach, int i, std::size_t w, Each&& each) {
    const std::uint32_t lengths = reach[leap_index(i, w)];
    for (int k = 1; k < 32 && (lengths >> k) != 0; ++k) {
        if ((lengths >> k) & 1) each(k);
    }
}

// The lengths with the slides: a leap of k cells landing on ice may end k + 1, k + 2, ...
// cells on, over the ice and onto the first cell past it that is not ice.
std::uint32_t with_slides(const LooseBoard& b, int from, std::size_t way, std::uint32_t lengths) {
    if (!b.any_ice) return lengths;
    std::uint32_t out = lengths;
    const Cell start{from % board_length, from / board_length};
    for (int k = 1; k < 32 && (lengths >> k) != 0; ++k) {
        if (!((lengths >> k) & 1) || !b.ice[static_cast<std::size_t>(index_of(step(start, WAYS[way], k)))]) continue;
        int j = k;
        for (Cell n = step(start, WAYS[way], k + 1); on_board(n); n = step(n, WAYS[way])) {
            const auto i = static_cast<std::size_t>(index_of(n));
            if (!b.slides_onto[i]) break;
            out |= std::uint32_t{1} << ++j;
            if (!b.ice[i]) break;
        }
    }
    return out;
}

Reach reach_for(const LooseBoard& b, int rabbits) {
    Reach r{};
    std::vector<int> left;
    for (int i = 0; i < CELLS; ++i) {
        if (!b.open[i]) continue;
        for (std::size_t w = 0; w < 4; ++w) r[leap_index(i, w)] = with_slides(b, i, w, leap_lengths(b, i, w, rabbits, left));
    }
    return r;
}

// Fewest loose leaps to the hole from every cell and facing, a leap of any length `reach`
// allows. With `free_paddles` a step from water to water (a paddle) costs nothing, so the
// table counts the moves that are not paddles.
std::array<std::uint8_t, CELLS * 4> loose_leaps(const LooseBoard& b, const Reach& reach, Cell hole, bool free_paddles,
                                                bool any_facing = false) {
    std::array<std::uint8_t, CELLS * 4> leaps;
    leaps.fill(FAR);
    for (std::size_t f = 0; f < 4; ++f) leaps[leap_index(index_of(hole), f)] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < board_hight; ++y) {
            for (int x = 0; x < board_length; ++x) {
                const int i = index_of({x, y});
                if (!b.open[i] || i == index_of(hole)) continue;
                // The best leap each way, facing that way once it lands.
                std::array<int, 4> by_way;
                for (std::size_t w = 0; w < 4; ++w) {
                    by_way[w] = FAR;
                    each_leap_length(reach, i, w, [&](int k) {
                        const int to = index_of(step({x, y}, WAYS[w], k));
                        const int cost = free_paddles && k == 1 && b.water[i] && b.water[to] ? 0 : 1;
                        by_way[w] = std::min<int>(by_way[w], leaps[leap_index(to, w)] + cost);
                    });
                }
                for (std::size_t f = 0; f < 4; ++f) {
                    int best = leaps[leap_index(i, f)];
                    for (std::size_t w = 0; w < 4; ++w) {
                        if (any_facing || w != BACK[f]) best = std::min(best, by_way[w]);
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
                if (leaps[leap_index(c, f)] < la) {
                    la = leaps[leap_index(c, f)];
                    changed = true;
                }
            }
        }
    }
    return leaps;
}

// Fewest turns to the hole from every cell and facing when carriers take a turn a cell:
// each turn the rabbit leaps (a leap `reach` allows) or is carried by a log, and then
// may drift a cell on a pad. Every move is a turn, so no rabbit scores in fewer moves.
std::array<std::uint8_t, CELLS * 4> loose_turns(const LooseBoard& b, const Reach& reach, Cell hole) {
    std::array<std::uint8_t, CELLS * 4> turns;
    turns.fill(FAR);
    const int goal = index_of(hole);
    for (std::size_t f = 0; f < 4; ++f) turns[leap_index(goal, f)] = 0;
    // The best end of a turn on `at`, facing f: stay, or drift on.
    const auto settle = [&](int at, std::size_t f) {
        int best = turns[leap_index(at, f)];
        if (at == goal) return 0;
        for (int n : b.pad_shifts[static_cast<std::size_t>(at)]) best = std::min<int>(best, turns[leap_index(n, f)]);
        return best;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < CELLS; ++i) {
            if (!b.open[i] || i == goal) continue;
            const Cell from{i % board_length, i / board_length};
            std::array<int, 4> by_way;
            for (std::size_t w = 0; w < 4; ++w) {
                by_way[w] = FAR;
                each_leap_length(reach, i, w, [&](int k) {
                    by_way[w] = std::min(by_way[w], 1 + settle(index_of(step(from, WAYS[w], k)), w));
                });
            }
            for (std::size_t f = 0; f < 4; ++f) {
                int best = 1 + settle(i, f);  // a turn of someone else's
                for (int n : b.log_shifts[static_cast<std::size_t>(i)]) best = std::min(best, 1 + settle(n, f));
                for (std::size_t w = 0; w < 4; ++w) {
                    if (w != BACK[f]) best = std::min(best, by_way[w]);
                }
                if (best < turns[leap_index(i, f)]) {
                    turns[leap_index(i, f)] = static_cast<std::uint8_t>(best);
                    changed = true;
                }
            }
        }
    }
    return turns;
}

// Whether a leap from `from` that way, `length` cells long, touches water.
bool wet_leap(const LooseBoard& b, int from, std::size_t way, int length) {
    Cell t{from % board_length, from / board_length};
    for (int k = 1; k <= length; ++k) {
        t = step(t, WAYS[way]);
        if (b.water[static_cast<std::size_t>(index_of(t))]) return true;
    }
    return false;
}

// The cells a dry leap (one that touches no water) or a carrier joins, as components: a
// rabbit outside the hole's must touch water on its way, and a ring must be there then.
std::array<int, CELLS> dry_components(const LooseBoard& b, const Reach& reach) {
    std::vector<std::vector<int>> joined(CELLS);
    for (int i = 0; i < CELLS; ++i) {
        if (!b.open[i] || b.water[i]) continue;
        for (std::size_t w = 0; w < 4; ++w) {
            each_leap_length(reach, i, w, [&](int k) {
                if (wet_leap(b, i, w, k)) return;
                const int to = index_of(step({i % board_length, i / board_length}, WAYS[w], k));
                joined[static_cast<std::size_t>(i)].push_back(to);
                joined[static_cast<std::size_t>(to)].push_back(i);
            });
        }
    }
    for (const auto& [a, c] : b.free_shifts) {
        joined[static_cast<std::size_t>(a)].push_back(c);
        joined[static_cast<std::size_t>(c)].push_back(a);
    }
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
            for (int n : joined[static_cast<std::size_t>(i)]) {
                if (b.water[static_cast<std::size_t>(n)] || comp[static_cast<std::size_t>(n)] != NO_POND) continue;
                comp[static_cast<std::size_t>(n)] = next;
                todo.push_back(n);
            }
        }
        ++next;
    }
    return comp;
}

// The first water cell on each line from `from` that some leap that way touches: every
// leap from there that touches water touches it.
template <typename Each>
void first_water(const LooseBoard& b, const Reach& reach, int from, Each&& each) {
    for (std::size_t w = 0; w < 4; ++w) {
        const std::uint32_t lengths = reach[leap_index(from, w)];
        int longest = 0;
        for (int k = 1; k < 32; ++k) longest = (lengths >> k) & 1 ? k : longest;
        Cell t = step({from % board_length, from / board_length}, WAYS[w]);
        for (int k = 1; k <= longest; ++k, t = step(t, WAYS[w])) {
            if (b.water[static_cast<std::size_t>(index_of(t))]) {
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
MoveBound::RingTravel ring_travel(const LevelState& start, const LooseBoard& b, const Reach& reach) {
    MoveBound::RingTravel t;
    t.dry_comp = dry_components(b, reach);
    t.hole_comp = t.dry_comp[static_cast<std::size_t>(index_of(start.HOLE))];
    int comps = 0;
    for (int c : t.dry_comp) comps = std::max(comps, c + 1);
    std::vector<std::vector<int>> first(static_cast<std::size_t>(comps));
    std::vector<int> last;  // water from which a dry leap lands in the hole's component
    for (int i = 0; i < CELLS; ++i) {
        const int comp = t.dry_comp[static_cast<std::size_t>(i)];
        if (comp == NO_POND) continue;
        first_water(b, reach, i, [&](int w) {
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
    off_ = unmodelled(*start.rules).has_value();
    if (off_) return;
    const LooseBoard board = loose_board(start);
    rings_ = !start.pieces.swim_ring_list.empty() && std::any_of(board.water.begin(), board.water.end(), [](bool w) { return w; });
    // One table for each count of other rabbits still on the board.
    const int others = std::max(0, static_cast<int>(start.pieces.rabbit_list.size()) - 1);
    Reach reach{};
    for (int k = 0; k <= others; ++k) {
        reach = reach_for(board, k);
        if (k == 0) {
            const auto any = loose_leaps(board, reach, start.HOLE, false, true);
            for (int i = 0; i < CELLS; ++i) alone_[static_cast<std::size_t>(i)] = any[leap_index(i, 0)];
        }
        leaps_.push_back(loose_leaps(board, reach, start.HOLE, false));
        if (rings_) leaps_off_paddles_.push_back(loose_leaps(board, reach, start.HOLE, true));
        if (!board.free_shifts.empty()) turns_.push_back(loose_turns(board, reach, start.HOLE));
    }
    // The start's leaps, the longest, hold for every later position, with fewer rabbits.
    if (rings_) travel_ = ring_travel(start, board, reach);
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
        case Feature::crabs:
        case Feature::snow:  // a snowed-in rabbit needs its own leaps all the same
        case Feature::ice: return true;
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
    if (off_) return 0;
    const int on = rabbits_out(s.pieces);
    if (on == 0) return 0;
    const auto over = static_cast<std::size_t>(std::min<int>(on - 1, static_cast<int>(leaps_.size()) - 1));
    const Table& leaps = leaps_[over];
    const bool pads = s.rules->has(Feature::pads);
    int need = 0, not_paddles = 0, travel = 0, farthest = 0;
    bool last_touch = false;
    for (const PieceEntry& e : s.pieces.rabbit_list) {
        if (!on_board(e.cell)) continue;
        farthest = std::max<int>(farthest, alone_[static_cast<std::size_t>(index_of(e.cell))]);
        // One scoring move each, and one more out of line with the hole unless a
        // carrier (the log it stands on; in the lily variant any pad) can bring it there.
        const bool in_line = e.cell.x == s.HOLE.x || e.cell.y == s.HOLE.y;
        const bool carried = pads || s.board.has(e.cell, CELL_WOOD);
        // The loader gives every rabbit a facing; none (a rabbit that never moves) reads as right.
        const std::size_t facing = e.direction == Direction::none ? 0 : static_cast<std::size_t>(e.direction) - 1;
        need += std::max<int>(leaps[leap_index(index_of(e.cell), facing)], (in_line || carried) ? 1 : 2);
        if (!turns_.empty()) farthest = std::max<int>(farthest, turns_[over][leap_index(index_of(e.cell), facing)]);
        if (!rings_) continue;
        // A paddle can bring a rider into line, so only the scoring move is sure.
        not_paddles += std::max<int>(leaps_off_paddles_[over][leap_index(index_of(e.cell), facing)], 1);
        const int comp = travel_.dry_comp[static_cast<std::size_t>(index_of(e.cell))];
        if (comp == travel_.hole_comp && comp != NO_POND) continue;
        last_touch = true;
        if (comp != NO_POND) travel = std::max(travel, nearest_ring(s, travel_.to_first_water[static_cast<std::size_t>(comp)]));
    }
    if (last_touch) travel = std::max(travel, nearest_ring(s, travel_.to_last_water));
    return std::max(rings_ ? std::max(need, not_paddles + travel) : need, farthest);
}

}  // namespace burrow::solver

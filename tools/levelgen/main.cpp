// burrow_levelgen LEVEL.json [--tries N] [--steps N] [--seed S] [--states N]
//     [--keep KINDS] [--rabbit-box x0,y0,x1,y1] [--min-states N] [--swim-rings N] [--climb] [--trade]
//     [--threads N] [--write]
// Re-makes a level's layout: the counts, the log shapes, the island and every
// other field stay. Each try starts from a random placement (pieces and the hole
// on the level's ground, swim rings on its water, crabs on ground with a lane, a
// trio's row of three all on ground) or, with --climb, from the file's own layout,
// and climbs: it moves one piece (or the hole, a log, a facing, a lane, a pad along
// its circuit, a ring over the water) at a time and keeps a
// change that scores no worse. Scores, best first: the shortest
// win closest to the budget, fewest dead pieces (removing one changes neither
// the shortest length nor the wins), at least --min-states positions searched,
// fewest move sets, then the largest search. With --trade the walk weighs a turn
// of tightness and a dead piece alike (so it can leave a tight layout whose dead
// pieces no single change puts to use), and a try keeps the best layout it
// passed. Tries run side by side, each
// from its own seed (S + try), and the best is chosen in try order, so a seed
// gives the same level on any number of threads. KINDS is a comma list of
// rabbits, objects, logs, squirrels, pads, rings, crabs, hole to keep where the file has
// them (rotators always stay); --rabbit-box keeps the rabbits' start cells in
// a box; --swim-rings N (the ring variant) first adds rings on free water, or
// takes the last ones away, until there are N. --write stores the best layout
// and its solution in the file.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CODE/rules/level_check.h"
#include "CODE/rules/level_loader.h"
#include "CODE/rules/level_state.h"
#include "CODE/rules/variant.h"
#include "tools/solver/dead_pieces.h"
#include "tools/solver/parallel.h"
#include "tools/solver/search.h"

using namespace burrow;
using rules::Cell;

namespace {

// The four ways, the two along a row first.
constexpr rules::Direction WAYS[] = {rules::Direction::right, rules::Direction::left, rules::Direction::down,
                                     rules::Direction::up};

struct Options {
    std::string file;
    int tries = 20;
    int steps = 60;
    unsigned seed = 1;
    std::set<std::string> keep;
    bool write = false;
    bool climb = false;
    bool trade = false;  // the walk weighs a turn of tightness against a dead piece
    unsigned threads = 0;
    std::size_t min_states = 0;
    std::size_t max_states = 3'000'000;
    int swim_rings = -1;  // -1: as many as the file has
    // Rabbits start only inside this box (x0, y0, x1, y1), e.g. across the water from the hole.
    std::array<int, 4> rabbit_box{0, 0, rules::board_length - 1, rules::board_hight - 1};
};

class Placer {
public:
    Placer(const rules::LevelData& base, unsigned seed, std::array<int, 4> box)
        : base_(base), rng_(seed), box_(box) {
        for (int x = 0; x < rules::board_length; ++x) {
            for (int y = 0; y < rules::board_hight; ++y) {
                if (base.ground_at({x, y})) ground_.push_back({x, y});
            }
        }
        if (!rules::level_rules(base).has(rules::Feature::water)) return;
        for (int x = 0; x < rules::board_length; ++x) {
            for (int y = 0; y < rules::board_hight; ++y) {
                if (!base.water_at({x, y})) continue;
                water_.push_back({x, y});
                bool shore = false;
                for (Cell n : {Cell{x - 1, y}, Cell{x + 1, y}, Cell{x, y - 1}, Cell{x, y + 1}}) shore = shore || base.ground_at(n);
                if (shore) shore_.push_back({x, y});
            }
        }
    }

    rules::LevelData candidate(const std::set<std::string>& keep) {
        rules::LevelData l = base_;
        taken_.clear();
        for (const auto& p : l.lilies) taken_.insert(p.cell);
        if (keep.contains("logs")) mark_logs(l);
        if (!keep.contains("hole")) l.HOLE = free_ground();
        taken_.insert(l.HOLE);
        if (!keep.contains("logs")) place_logs(l);
        place_pieces(l.rabbits, keep.contains("rabbits"), true);
        place_pieces(l.squirrels, keep.contains("squirrels"));
        if (!keep.contains("objects")) {
            for (Cell& c : l.objects) c = free_ground();
        }
        place_rings(l, keep.contains("rings"));
        place_crabs(l, keep.contains("crabs"));
        return l;
    }

    // Adds rings on free water, or takes the last ones away, until there are `count`.
    void set_ring_count(rules::LevelData& l, std::size_t count) {
        mark_all(l);
        l.swim_rings.resize(std::min(count, l.swim_rings.size()));
        while (l.swim_rings.size() < count) l.swim_rings.push_back({free_water()});
    }

    // One change: a piece (or the hole, or a log) moves to a free cell (often a near one), or
    // a facing turns. Half the time the change goes to one of the `dead` pieces, the ones
    // the layout most needs to put to use.
    rules::LevelData mutate(const rules::LevelData& from, const std::set<std::string>& keep,
                            const std::vector<std::string>& dead) {
        rules::LevelData l = from;
        mark_all(l);
        std::vector<std::pair<std::string, std::function<void()>>> changes;
        auto movers = [&](std::vector<rules::PieceEntry>& list, const char* kind, const char* group) {
            if (keep.contains(kind)) return;
            const bool rabbits = std::string(kind) == "rabbits";
            for (std::size_t i = 0; i < list.size(); ++i) {
                auto& e = list[i];
                const std::string name = rules::group_name(group, static_cast<int>(i));
                changes.emplace_back(name, [&, this, rabbits] {
                    taken_.erase(e.cell);
                    e.cell = rabbits ? free_rabbit_ground(e.cell) : free_ground(e.cell);
                });
                changes.emplace_back(name, [&, this] { e.direction = WAYS[pick(4)]; });
            }
        };
        movers(l.rabbits, "rabbits", "Rabbit");
        movers(l.squirrels, "squirrels", "Squirell");
        if (!keep.contains("objects")) {
            for (std::size_t i = 0; i < l.objects.size(); ++i) {
                Cell& c = l.objects[i];
                changes.emplace_back(rules::group_name("Object", static_cast<int>(i)), [&, this] {
                    taken_.erase(c);
                    c = free_ground(c);
                });
            }
        }
        if (!keep.contains("hole")) {
            changes.emplace_back("HOLE", [&, this] {
                taken_.erase(l.HOLE);
                l.HOLE = free_ground(l.HOLE);
            });
        }
        if (!keep.contains("logs")) {
            for (std::size_t i = 0; i < l.woods.size(); ++i) {
                auto& w = l.woods[i];
                changes.emplace_back(rules::group_name("Wood", static_cast<int>(i)), [&, this] {
                    for (Cell c : w.cells) taken_.erase(c);
                    rules::LevelData one;
                    one.woods = {w};
                    place_logs(one);
                    w = one.woods.front();
                });
            }
        }
        if (!keep.contains("pads")) {
            for (std::size_t i = 0; i < l.lilies.size(); ++i) {
                changes.emplace_back(rules::group_name("Lily", static_cast<int>(i)),
                                     [&, this] { shift_pads(l, 1 + static_cast<int>(pick(8))); });
            }
        }
        if (!keep.contains("rings")) {
            for (std::size_t i = 0; i < l.swim_rings.size(); ++i) {
                Cell& c = l.swim_rings[i].cell;
                changes.emplace_back(rules::group_name("Swim_Ring", static_cast<int>(i)), [&, this] {
                    taken_.erase(c);
                    c = free_water(c);
                });
            }
        }
        if (!keep.contains("crabs")) {
            for (std::size_t i = 0; i < l.crabs.size(); ++i) {
                rules::CrabEntry& c = l.crabs[i];
                const std::string name = rules::group_name("Crab", static_cast<int>(i));
                changes.emplace_back(name, [&, this] {
                    for (Cell at : rules::crab_row(c.cell, l.crab_trio)) taken_.erase(at);
                    c.cell = free_crab_ground(l, c.cell);
                });
                changes.emplace_back(name, [&, this] { c.lane = crab_lane(l); });
            }
        }
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (std::find(dead.begin(), dead.end(), changes[i].first) != dead.end()) chosen.push_back(i);
        }
        if (!chosen.empty() && pick(2) == 0) {
            changes[chosen[pick(chosen.size())]].second();
        } else if (!changes.empty()) {
            changes[pick(changes.size())].second();
        }
        return l;
    }

    // 0 half the time, else 1 or 2.
    int extra_changes() { return pick(2) == 0 ? 0 : 1 + static_cast<int>(pick(2)); }

private:
    // Every pad drifts on together along its circuit, as the rules drift them on an empty board.
    static void shift_pads(rules::LevelData& l, int steps) {
        rules::LevelData empty = l;
        empty.rabbits.clear();
        empty.squirrels.clear();
        empty.rabbit_count = 0;
        rules::LevelState s = rules::new_level_state(empty, 0);
        rules::Motions drifts;
        for (int i = 0; i < steps; ++i) rules::lily_move(s, drifts);
        l.lilies = s.pieces.lily_list;
    }
    void mark_all(const rules::LevelData& l) {
        taken_.clear();
        rules::each_piece_kind([&](const auto& row) {
            for (const auto& e : l.*row.level_list) rules::each_entry_cell(e, l.crab_trio, [&](Cell c) { taken_.insert(c); });
        });
        for (Cell c : l.objects) taken_.insert(c);
        taken_.insert(l.HOLE);
    }
    // A free ground cell for a crab; a trio's side cells must be free ground too, so the
    // row stays on ground. From `near`, half the time one at most two cells away.
    Cell free_crab_ground(const rules::LevelData& l, std::optional<Cell> near = std::nullopt) {
        for (int guard = 0; guard < 1000; ++guard) {
            const Cell c = free_ground(near);
            const rules::CrabRow row = rules::crab_row(c, l.crab_trio);
            bool ok = true;
            for (int k = 1; k < row.count; ++k) {
                const Cell side = row.cells[static_cast<std::size_t>(k)];
                ok = ok && base_.ground_at(side) && !taken_.contains(side);
            }
            if (ok) {
                taken_.insert(row.begin(), row.end());
                return c;
            }
            taken_.erase(c);
        }
        return near ? *near : free_ground();
    }
    // A trio walks along its row; a single crab any way.
    rules::Direction crab_lane(const rules::LevelData& l) {
        return WAYS[pick(l.crab_trio ? 2 : 4)];
    }
    bool in_box(Cell c) const { return c.x >= box_[0] && c.y >= box_[1] && c.x <= box_[2] && c.y <= box_[3]; }
    Cell free_rabbit_ground(std::optional<Cell> near = std::nullopt) {
        for (int guard = 0; guard < 1000; ++guard) {
            const Cell c = free_ground(near);
            if (in_box(c)) return c;
            taken_.erase(c);
        }
        return free_ground();
    }
    // A free ground cell; from `near`, half the time one at most two cells away.
    Cell free_ground(std::optional<Cell> near = std::nullopt) { return free_cell(ground_, ground_, near); }
    // A free water cell for a ring: one by the shore, where a rabbit can board it, or from
    // `near`, half the time any water at most two cells away.
    Cell free_water(std::optional<Cell> near = std::nullopt) {
        return free_cell(shore_.empty() ? water_ : shore_, water_, near);
    }
    Cell free_cell(const std::vector<Cell>& far, const std::vector<Cell>& close_by, std::optional<Cell> near) {
        const bool close = near && pick(2) == 0;
        const std::vector<Cell>& pool = close ? close_by : far;
        if (pool.empty()) return near ? *near : Cell{};
        for (int guard = 0; guard < 1000; ++guard) {
            const Cell c = pool[pick(pool.size())];
            if (close && guard < 500 && (std::abs(c.x - near->x) > 2 || std::abs(c.y - near->y) > 2)) continue;
            if (!taken_.contains(c)) {
                taken_.insert(c);
                return c;
            }
        }
        return pool.front();
    }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    void mark_logs(const rules::LevelData& l) {
        for (const auto& w : l.woods) taken_.insert(w.cells.begin(), w.cells.end());
    }
    void place_pieces(std::vector<rules::PieceEntry>& list, bool keep, bool rabbits = false) {
        for (auto& e : list) {
            if (keep) {
                taken_.insert(e.cell);
                continue;
            }
            e.cell = rabbits ? free_rabbit_ground() : free_ground();
            e.direction = WAYS[pick(4)];
        }
    }
    void place_crabs(rules::LevelData& l, bool keep) {
        for (auto& c : l.crabs) {
            if (keep) {
                for (Cell at : rules::crab_row(c.cell, l.crab_trio)) taken_.insert(at);
                continue;
            }
            c.cell = free_crab_ground(l);
            c.lane = crab_lane(l);
        }
    }
    void place_rings(rules::LevelData& l, bool keep) {
        for (auto& r : l.swim_rings) r.cell = keep ? r.cell : free_water();
        for (const auto& r : l.swim_rings) taken_.insert(r.cell);
    }
    void place_logs(rules::LevelData& l) {
        for (auto& w : l.woods) {
            const int len = static_cast<int>(w.cells.size());
            for (int guard = 0; guard < 1000; ++guard) {
                const Cell start = ground_[pick(ground_.size())];
                std::vector<Cell> cells;
                for (int k = 0; k < len; ++k) {
                    cells.push_back(w.axis == rules::WoodAxis::vertical ? Cell{start.x, start.y + k} : Cell{start.x + k, start.y});
                }
                bool ok = true;
                for (Cell c : cells) ok = ok && rules::on_board(c) && !taken_.contains(c);
                if (!ok) continue;
                w.cells = cells;
                taken_.insert(cells.begin(), cells.end());
                break;
            }
        }
    }

    const rules::LevelData& base_;
    std::mt19937 rng_;
    std::vector<Cell> ground_;
    std::vector<Cell> water_;
    std::vector<Cell> shore_;  // water beside ground
    std::set<Cell> taken_;
    std::array<int, 4> box_;
};

// Best first: winnable and tight, no dead pieces, a search at least as large
// as asked, few move sets, a large search.
struct Score {
    bool won = false;
    int gap = 1 << 20;
    int dead = 1 << 20;
    bool small = true;
    std::uint64_t move_sets = ~0ull;
    std::size_t states = 0;
    bool perfect() const { return won && gap == 0 && dead == 0 && !small && move_sets == 1; }
};
bool better_or_equal(const Score& a, const Score& b) {
    if (a.won != b.won) return a.won;
    if (a.gap != b.gap) return a.gap < b.gap;
    if (a.dead != b.dead) return a.dead < b.dead;
    if (a.small != b.small) return !a.small;
    if (a.move_sets != b.move_sets) return a.move_sets < b.move_sets;
    return a.states >= b.states;
}
// The walk of a --trade try: a turn of tightness and a dead piece weigh the same, so
// the walk can give up a turn to put a dead piece to use and win the turn back later.
bool walk_no_worse(const Score& a, const Score& b, bool trade) {
    if (trade && a.won && b.won && a.gap + a.dead != b.gap + b.dead) return a.gap + a.dead < b.gap + b.dead;
    return better_or_equal(a, b);
}

struct Candidate {
    rules::LevelData level;
    solver::SearchResult result;
    Score score;
    std::vector<std::string> dead;
};

solver::SearchLimits one_thread(std::size_t cap) {
    solver::SearchLimits limits;
    limits.max_states = cap;
    limits.threads = 1;
    return limits;
}

// Solves the layout and scores it; dead pieces, the costly part, only when
// the candidate could still beat `bar`.
std::optional<Candidate> evaluate(const rules::LevelData& l, const Options& opt, const Score* bar) {
    if (rules::check_layout(l)) return std::nullopt;
    Candidate c{l, solver::solve(l, one_thread(opt.max_states)), {}, {}};
    if (!c.result.won) return c;
    c.score.won = true;
    c.score.gap = l.turn_budget - c.result.shortest;
    c.score.move_sets = c.result.move_sets;
    c.score.states = c.result.states;
    c.score.small = c.result.states < opt.min_states;
    // The dead pieces are counted only as far as they can still decide against `bar`.
    std::size_t enough = SIZE_MAX;
    if (opt.trade && bar && bar->won) {
        if (c.score.gap > bar->gap + bar->dead) return c;
    } else if (bar && bar->won && c.score.gap > bar->gap) {
        return c;
    } else if (bar && bar->won && c.score.gap == bar->gap) {
        Score rest = c.score;
        rest.dead = bar->dead;
        const bool ties_on_rest = better_or_equal(rest, *bar);
        if (!ties_on_rest && bar->dead == 0) return c;
        enough = static_cast<std::size_t>(ties_on_rest ? bar->dead : bar->dead - 1);
    }
    // Taking a piece away usually opens the board, so its search may grow past the cap
    // the level itself kept to; one still cut short counts the piece as dead.
    c.dead = solver::dead_pieces(l, c.result, one_thread(opt.max_states * 4), enough);
    c.score.dead = static_cast<int>(c.dead.size());
    return c;
}

// One try: a start layout, then one change at a time, kept when no worse.
std::optional<Candidate> climb(const rules::LevelData& base, const Options& opt, unsigned seed) {
    Placer placer(base, seed, opt.rabbit_box);
    std::optional<Candidate> cur;
    for (int guard = 0; guard < 50 && !(cur && cur->result.won); ++guard) {
        cur = evaluate(opt.climb ? base : placer.candidate(opt.keep), opt, nullptr);
        if (opt.climb) break;
    }
    // A climb from a layout that is no win within the cap would wander among layouts
    // that all score alike.
    if (!cur || (opt.climb && !cur->result.won)) return cur;
    std::optional<Candidate> best = cur;
    for (int k = 0; k < opt.steps && !best->score.perfect(); ++k) {
        // Mostly one change, sometimes two or three, to step off a plateau where every single
        // change makes the layout worse.
        rules::LevelData changed = placer.mutate(cur->level, opt.keep, cur->dead);
        for (int more = placer.extra_changes(); more > 0; --more) changed = placer.mutate(changed, opt.keep, cur->dead);
        std::optional<Candidate> next = evaluate(changed, opt, &cur->score);
        if (!next || !walk_no_worse(next->score, cur->score, opt.trade)) continue;
        cur = std::move(next);
        if (better_or_equal(cur->score, best->score)) best = cur;
    }
    return best;
}

bool write_level(const Candidate& best, const std::string& path) {
    rules::LevelData l = best.level;
    l.solution = best.result.solution;
    std::ofstream out(path, std::ios::trunc);
    out << rules::format_level_json(rules::level_to_json(l));
    return static_cast<bool>(out);
}

void print(const char* tag, const Candidate& c) {
    std::printf("%s shortest %d wins %llu sets %llu dead %d states %zu\n", tag, c.result.shortest,
                static_cast<unsigned long long>(c.result.shortest_wins),
                static_cast<unsigned long long>(c.result.move_sets), c.score.dead, c.result.states);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--tries") opt.tries = std::stoi(next());
        else if (a == "--steps") opt.steps = std::stoi(next());
        else if (a == "--seed") opt.seed = static_cast<unsigned>(std::stoul(next()));
        else if (a == "--states") opt.max_states = std::stoul(next());
        else if (a == "--min-states") opt.min_states = std::stoul(next());
        else if (a == "--swim-rings") opt.swim_rings = std::stoi(next());
        else if (a == "--threads") opt.threads = static_cast<unsigned>(std::stoul(next()));
        else if (a == "--write") opt.write = true;
        else if (a == "--climb") opt.climb = true;
        else if (a == "--trade") opt.trade = true;
        else if (a == "--rabbit-box") {
            std::sscanf(next().c_str(), "%d,%d,%d,%d", &opt.rabbit_box[0], &opt.rabbit_box[1], &opt.rabbit_box[2],
                        &opt.rabbit_box[3]);
        }
        else if (a == "--keep") {
            std::string list = next();
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                opt.keep.insert(list.substr(at, comma - at));
                at = comma + 1;
            }
        } else opt.file = a;
    }
    rules::LoadResult loaded = rules::load_level(opt.file);
    if (!loaded) {
        std::printf("FAIL %s\n", loaded.error->text().c_str());
        return 1;
    }
    if (opt.swim_rings >= 0) {
        if (!rules::level_rules(*loaded.level).has(rules::Feature::rings)) {
            std::printf("FAIL --swim-rings: the %s variant has no swim rings\n",
                        std::string(rules::variant_name(loaded.level->variant)).c_str());
            return 1;
        }
        Placer(*loaded.level, opt.seed, opt.rabbit_box).set_ring_count(*loaded.level, static_cast<std::size_t>(opt.swim_rings));
    }
    const int tries = std::max(1, opt.tries);
    std::vector<std::optional<Candidate>> found(static_cast<std::size_t>(tries));
    solver::parallel_for(found.size(), opt.threads ? opt.threads : solver::default_threads(), 1,
                         [&](unsigned, std::size_t t) {
                             found[t] = climb(*loaded.level, opt, opt.seed + static_cast<unsigned>(t));
                             if (found[t] && found[t]->result.won) print(("try " + std::to_string(t)).c_str(), *found[t]);
                         });
    std::optional<Candidate> best;
    for (auto& f : found) {
        if (f && f->result.won && (!best || !better_or_equal(best->score, f->score))) best = std::move(f);
    }
    if (!best && opt.climb && found[0]) {
        std::printf("FAIL --climb: the file's layout is %s\n",
                    found[0]->result.gave_up ? "a search larger than --states" : "not winnable within its budget");
        return 1;
    }
    if (!best) {
        std::printf("no winnable candidate: no layout tried was won within the budget and --states\n");
        return 1;
    }
    print("best", *best);
    if (opt.write && !write_level(*best, opt.file)) {
        std::printf("FAIL cannot write %s\n", opt.file.c_str());
        return 1;
    }
    return 0;
}

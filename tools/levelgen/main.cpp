// burrow_levelgen LEVEL.json [--tries N] [--steps N] [--seed S] [--keep KINDS] [--climb] [--write]
// Places the level's pieces at random on its ground cells (the counts, the
// log shapes, the island and every other field stay), solves each candidate
// and keeps the best: winnable within budget, shortest as close to the budget
// as possible, then the fewest shortest wins, then the most states searched
// (a harder search). Pieces that do not matter (removing one leaves the
// shortest length and the number of wins unchanged) disqualify a candidate.
// KINDS is a comma list of rabbits, objects, logs, squirrels, hole to keep
// where the file has them (pads and rotators are always kept); --rabbit-box
// x0,y0,x1,y1 keeps the rabbits' start cells in a box. --write stores the best layout and its
// solution in the file.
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
#include "tools/solver/search.h"

using namespace burrow;
using rules::Cell;

namespace {

struct Options {
    std::string file;
    int tries = 20;
    int steps = 60;
    unsigned seed = 1;
    std::set<std::string> keep;
    bool write = false;
    bool climb = false;
    std::size_t max_states = 3'000'000;
    // Rabbits start only inside this box (x0, y0, x1, y1), e.g. across the water from the hole.
    std::array<int, 4> rabbit_box{0, 0, rules::board_length - 1, rules::board_hight - 1};
};

struct Scored {
    rules::LevelData level;
    solver::SearchResult result;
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
        return l;
    }

    // One change: a piece (or the hole, or a log) moves to a free cell, or a facing turns.
    rules::LevelData mutate(const rules::LevelData& from, const std::set<std::string>& keep) {
        rules::LevelData l = from;
        taken_.clear();
        for (const auto& p : l.lilies) taken_.insert(p.cell);
        for (const auto& w : l.woods) taken_.insert(w.cells.begin(), w.cells.end());
        for (Cell c : l.objects) taken_.insert(c);
        for (const auto& e : l.rabbits) taken_.insert(e.cell);
        for (const auto& e : l.squirrels) taken_.insert(e.cell);
        taken_.insert(l.HOLE);
        std::vector<std::function<void()>> changes;
        static const rules::Direction DIRS[] = {rules::Direction::right, rules::Direction::left,
                                                rules::Direction::down, rules::Direction::up};
        auto movers = [&](std::vector<rules::PieceEntry>& list, const char* kind) {
            if (keep.contains(kind)) return;
            const bool rabbits = std::string(kind) == "rabbits";
            for (auto& e : list) {
                changes.push_back([&, this, rabbits] {
                    taken_.erase(e.cell);
                    e.cell = rabbits ? free_rabbit_ground() : free_ground();
                });
                changes.push_back([&, this] { e.direction = DIRS[pick(4)]; });
            }
        };
        movers(l.rabbits, "rabbits");
        movers(l.squirrels, "squirrels");
        if (!keep.contains("objects")) {
            for (Cell& c : l.objects) changes.push_back([&, this] { taken_.erase(c); c = free_ground(); });
        }
        if (!keep.contains("hole")) changes.push_back([&, this] { taken_.erase(l.HOLE); l.HOLE = free_ground(); });
        if (!keep.contains("logs")) {
            for (auto& w : l.woods) {
                changes.push_back([&, this] {
                    for (Cell c : w.cells) taken_.erase(c);
                    rules::LevelData one;
                    one.woods = {w};
                    place_logs(one);
                    w = one.woods.front();
                });
            }
        }
        if (!changes.empty()) changes[pick(changes.size())]();
        return l;
    }

private:
    bool in_box(Cell c) const { return c.x >= box_[0] && c.y >= box_[1] && c.x <= box_[2] && c.y <= box_[3]; }
    Cell free_rabbit_ground() {
        for (int guard = 0; guard < 1000; ++guard) {
            const Cell c = free_ground();
            if (in_box(c)) return c;
            taken_.erase(c);
        }
        return free_ground();
    }
    Cell free_ground() {
        for (int guard = 0; guard < 1000; ++guard) {
            const Cell c = ground_[pick(ground_.size())];
            if (!taken_.contains(c)) {
                taken_.insert(c);
                return c;
            }
        }
        return ground_.front();
    }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    void mark_logs(const rules::LevelData& l) {
        for (const auto& w : l.woods) taken_.insert(w.cells.begin(), w.cells.end());
    }
    void place_pieces(std::vector<rules::PieceEntry>& list, bool keep, bool rabbits = false) {
        static const rules::Direction DIRS[] = {rules::Direction::right, rules::Direction::left, rules::Direction::down,
                                                rules::Direction::up};
        for (auto& e : list) {
            if (keep) {
                taken_.insert(e.cell);
                continue;
            }
            e.cell = rabbits ? free_rabbit_ground() : free_ground();
            e.direction = DIRS[pick(4)];
        }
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
    std::set<Cell> taken_;
    std::array<int, 4> box_;
};

// Lexicographic: winnable, tight, no dead pieces, few wins, a bigger search.
struct Score {
    int gap = 1 << 20;
    int dead = 1 << 20;
    std::uint64_t wins = ~0ull;
    std::size_t states = 0;
    bool perfect() const { return gap == 0 && dead == 0 && wins == 1; }
};
bool better_or_equal(const Score& a, const Score& b) {
    if (a.gap != b.gap) return a.gap < b.gap;
    if (a.dead != b.dead) return a.dead < b.dead;
    if (a.wins != b.wins) return a.wins < b.wins;
    return a.states >= b.states;
}

solver::SearchResult solve_capped(const rules::LevelData& l, std::size_t cap) {
    solver::SearchLimits limits;
    limits.max_states = cap;
    return solver::solve(l, limits);
}

// A piece is dead when taking it away changes neither the shortest length nor the wins.
int dead_pieces(const Scored& s, std::size_t cap) {
    int dead = 0;
    auto unchanged = [&](const rules::LevelData& l) {
        if (rules::check_layout(l)) return false;
        const auto r = solve_capped(l, cap);
        return r.won && r.shortest == s.result.shortest && r.shortest_wins == s.result.shortest_wins;
    };
    for (std::size_t i = 0; i < s.level.objects.size(); ++i) {
        rules::LevelData l = s.level;
        l.objects.erase(l.objects.begin() + static_cast<long>(i));
        l.object_looks.resize(l.objects.size());
        dead += unchanged(l) ? 1 : 0;
    }
    for (std::size_t i = 0; i < s.level.squirrels.size(); ++i) {
        rules::LevelData l = s.level;
        l.squirrels.erase(l.squirrels.begin() + static_cast<long>(i));
        dead += unchanged(l) ? 1 : 0;
    }
    for (std::size_t i = 0; i < s.level.lilies.size(); ++i) {
        rules::LevelData l = s.level;
        l.lilies.erase(l.lilies.begin() + static_cast<long>(i));
        dead += unchanged(l) ? 1 : 0;
    }
    for (std::size_t i = 0; i < s.level.woods.size(); ++i) {
        rules::LevelData l = s.level;
        l.woods.erase(l.woods.begin() + static_cast<long>(i));
        dead += unchanged(l) ? 1 : 0;
    }
    return dead;
}

Score score_of(Scored& s, int budget, std::size_t cap) {
    Score out;
    if (!s.result.won) return out;
    out.gap = budget - s.result.shortest;
    out.wins = s.result.shortest_wins;
    out.states = s.result.states;
    out.dead = dead_pieces(s, cap);
    return out;
}

bool write_level(const Scored& best, const std::string& path) {
    rules::LevelData l = best.level;
    l.solution = best.result.solution;
    std::ofstream out(path, std::ios::trunc);
    out << rules::format_level_json(rules::level_to_json(l));
    return static_cast<bool>(out);
}

void print(const char* tag, const Scored& s, const Score& sc) {
    std::printf("%s shortest %d wins %llu states %zu dead %d\n", tag, s.result.shortest,
                static_cast<unsigned long long>(s.result.shortest_wins), s.result.states, sc.dead);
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
        else if (a == "--write") opt.write = true;
        else if (a == "--climb") opt.climb = true;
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
    const rules::LoadResult loaded = rules::load_level(opt.file);
    if (!loaded) {
        std::printf("FAIL %s\n", loaded.error->text().c_str());
        return 1;
    }
    Placer placer(*loaded.level, opt.seed, opt.rabbit_box);
    const int budget = loaded.level->turn_budget;
    std::optional<Scored> best;
    Score best_score;
    // Restarts of a local search: move one piece at a time, keep what is not worse.
    const int steps = std::max(1, opt.steps);
    auto offer = [&](const Scored& cur, const Score& cur_score, int t) {
        if (!cur.result.won || (best && !better_or_equal(cur_score, best_score))) return;
        const bool same = best && cur_score.gap == best_score.gap && cur_score.dead == best_score.dead &&
                          cur_score.wins == best_score.wins;
        best = cur;
        best_score = cur_score;
        if (same) return;
        print(("try " + std::to_string(t)).c_str(), *best, best_score);
        if (opt.write) write_level(*best, opt.file);  // keep the best so far
    };
    for (int t = 0; t < opt.tries && !best_score.perfect(); ++t) {
        // --climb starts every try from the file's own layout instead of a random one.
        rules::LevelData current = opt.climb ? *loaded.level : placer.candidate(opt.keep);
        if (rules::check_layout(current)) continue;
        Scored cur{current, solve_capped(current, opt.max_states)};
        Score cur_score = score_of(cur, budget, opt.max_states);
        offer(cur, cur_score, t);
        for (int k = 0; k < steps && !cur_score.perfect(); ++k) {
            rules::LevelData next = placer.mutate(cur.level, opt.keep);
            if (rules::check_layout(next)) continue;
            Scored cand{next, solve_capped(next, opt.max_states)};
            if (!cand.result.won && cur.result.won) continue;
            // Dead pieces are costly to count: only for a candidate at least as tight.
            if (cand.result.won && cur.result.won && budget - cand.result.shortest > cur_score.gap) continue;
            const Score sc = score_of(cand, budget, opt.max_states);
            if (better_or_equal(sc, cur_score)) {
                cur = std::move(cand);
                cur_score = sc;
                offer(cur, cur_score, t);
            }
        }
    }
    if (!best) {
        std::printf("no winnable candidate\n");
        return 1;
    }
    print("best", *best, best_score);
    if (opt.write && !write_level(*best, opt.file)) {
        std::printf("FAIL cannot write %s\n", opt.file.c_str());
        return 1;
    }
    return 0;
}

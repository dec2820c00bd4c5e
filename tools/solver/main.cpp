// burrow_solver: proves every level winnable within its "hard" budget.
//   burrow_solver [--check] [--write] [--dir DATA] [LEVEL.json ...]
// With no files it takes every SCENES/level_*.json under the data folder.
// --check fails (exit 1) if a level cannot be won within its budget, its
// stored solution is not a win, or a piece is dead (removing it changes
// neither the shortest length nor the wins) and the notes do not name it;
// --write stores the shortest win found; --threads N sets the search's threads;
// --no-dead-pieces skips the dead-piece searches (to time the search alone);
// --max-states N gives up a level's search after N positions, every deepening
// round counted (default 60,000,000).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/replay.h"
#include "CODE/rules/variant.h"
#include "tools/solver/move_bound.h"
#include "engine/file_read.h"
#include "engine/json_text.h"
#include "tools/solver/dead_pieces.h"
#include "tools/solver/parallel.h"
#include "tools/solver/search.h"

namespace fs = std::filesystem;
using namespace burrow;

namespace {

// A dead-piece search's first cap, on one core (about a second's work).
constexpr std::size_t QUICK_REMOVAL_STATES = 1'000'000;

struct Options {
    bool show = false;
    bool check = false;
    bool write = false;
    unsigned threads = 0;
    std::size_t max_states = solver::SearchLimits{}.max_states;
    bool dead_pieces = true;
    std::string dir = BURROW_DATA_DIR;
    std::vector<std::string> files;
};

// level_W_N.json sorts by world, then by number.
std::pair<int, int> level_order(const fs::path& p) {
    int w = 0, n = 0;
    std::sscanf(p.filename().string().c_str(), "level_%d_%d", &w, &n);
    return {w, n};
}

std::vector<std::string> default_files(const std::string& dir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(dir) / "SCENES", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("level_", 0) == 0 && e.path().extension() == ".json") found.push_back(e.path());
    }
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) { return level_order(a) < level_order(b); });
    std::vector<std::string> out;
    for (const auto& p : found) out.push_back(p.string());
    return out;
}

bool write_solution(const std::string& path, const std::vector<rules::Click>& clicks) {
    const auto text = engine::read_file(path);
    if (!text) return false;
    auto doc = engine::parse_ordered_json_text(*text);
    if (doc.is_discarded() || !doc.is_object()) return false;
    nlohmann::ordered_json sol = nlohmann::ordered_json::array();
    for (const rules::Click& c : clicks) {
        sol.push_back({{"pick", {c.pick.x, c.pick.y}}, {"target", {c.target.x, c.target.y}}});
    }
    doc["solution"] = sol;
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << rules::format_level_json(doc);
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// The start layout as text: . ground, : ice, ~ water, blank neither, * rotator, O obstacle,
// H hole, and each kind's mark: arrows rabbits (S snowed in), s squirrel, = log, L pad,
// o swim ring, c crab (a trio's three).
char kind_mark(rules::PieceKind k, rules::Direction facing) {
    static const char* ARROWS = " ><v^";
    switch (k) {
        case rules::PieceKind::rabbit: return ARROWS[static_cast<int>(facing)];
        case rules::PieceKind::squirrel: return 's';
        case rules::PieceKind::wood: return '=';
        case rules::PieceKind::lily: return 'L';
        case rules::PieceKind::swim_ring: return 'o';
        case rules::PieceKind::crab: return 'c';
    }
    return '?';
}

void show_level(const rules::LevelData& l) {
    std::vector<std::string> rows(rules::board_hight, std::string(rules::board_length, ' '));
    const bool water = rules::level_rules(l).has(rules::Feature::water);
    auto put = [&](rules::Cell c, char ch) {
        if (rules::on_board(c)) rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = ch;
    };
    for (int x = 0; x < rules::board_length; ++x) {
        for (int y = 0; y < rules::board_hight; ++y) {
            const rules::Cell c{x, y};
            put(c, l.ice_at(c) ? ':' : l.ground_at(c) ? '.' : water && l.water_at(c) ? '~' : ' ');
        }
    }
    for (const auto& r : l.rotators) put(r.cell, '*');
    // Carriers first, so what stands on them shows; obstacles and the hole before the
    // pieces that stand or walk.
    auto kinds = [&](bool carriers) {
        rules::each_piece_kind([&](const auto& row) {
            const bool carrier = row.kind == rules::PieceKind::wood || row.kind == rules::PieceKind::lily ||
                                 row.kind == rules::PieceKind::swim_ring;
            if (carrier != carriers) return;
            for (const auto& e : l.*row.level_list) {
                rules::Direction facing = rules::Direction::none;
                bool snowed_in = false;
                if constexpr (requires { e.direction; }) facing = e.direction;
                if constexpr (requires { e.snow; }) snowed_in = e.snow;
                rules::each_entry_cell(e, l.crab_trio,
                                       [&](rules::Cell c) { put(c, snowed_in ? 'S' : kind_mark(row.kind, facing)); });
            }
        });
    };
    kinds(true);
    for (auto c : l.objects) put(c, 'O');
    put(l.HOLE, 'H');
    kinds(false);
    for (const auto& row : rows) std::printf("    |%s|\n", row.c_str());
}

struct LevelRun {
    std::string path;
    std::optional<rules::LevelData> level;
    std::string load_error;
    rules::ReplayResult stored;  // the file's solution replayed
    solver::SearchResult result;
    double ms = 0;
    std::vector<solver::PieceRemoval> removals;
    std::vector<std::uint8_t> dead;
};

// Prints the level's line (and its dead pieces); false on a failed check.
bool report_level(const LevelRun& run, const Options& opt) {
    if (!run.level) {
        std::printf("FAIL %s\n", run.load_error.c_str());
        return false;
    }
    const rules::LevelData& level = *run.level;
    const solver::SearchResult& r = run.result;
    if (opt.show) show_level(level);
    const rules::ReplayResult& stored = run.stored;
    const bool stored_ok = stored.within_budget();
    std::size_t dead_count = 0;
    for (std::uint8_t d : run.dead) dead_count += d;
    std::printf("%-5s %-4s budget %2d  ", level.label.c_str(), std::string(rules::variant_name(level.variant)).c_str(),
                level.turn_budget);
    if (r.won) {
        std::printf("shortest %2d %-6s wins %-6llu sets %-3llu%s dead %zu", r.shortest,
                    r.shortest == level.turn_budget ? "tight" : "loose",
                    static_cast<unsigned long long>(r.shortest_wins), static_cast<unsigned long long>(r.move_sets),
                    r.move_sets_capped ? "+" : "", dead_count);
    } else {
        if (r.gave_up) {
            std::printf("%-36s", ("gave up (state limit) at move " + std::to_string(r.depth_searched + 1)).c_str());
        } else {
            std::printf("%-36s", "NOT WINNABLE within budget");
        }
    }
    std::printf(" states %9zu  %8.1f ms  stored %s\n", r.states, run.ms,
                stored_ok ? ("ok (" + std::to_string(stored.moves) + ")").c_str() : stored.problem.c_str());
    if (auto f = solver::MoveBound::unmodelled(rules::level_rules(level))) {
        // Still exact, pruned by the budget alone: say why it is slow.
        std::printf("      searched with no move bound: it does not model %s\n", std::string(rules::feature_name(*f)).c_str());
    }
    bool pieces_ok = true;
    for (std::size_t i = 0; i < run.removals.size(); ++i) {
        if (!run.dead[i]) continue;
        const std::string& piece = run.removals[i].piece;
        const bool explained = solver::notes_explain(level, run.removals[i]);
        pieces_ok = pieces_ok && explained;
        if (opt.show || !explained) {
            const solver::Removed what = run.removals[i].what;
            std::printf(what == solver::Removed::kind      ? "      kind %s does not matter%s\n"
                        : what == solver::Removed::feature ? "      %s does not matter%s\n"
                                                           : "      dead piece %s%s\n",
                        piece.c_str(), explained ? " (the notes say why it stays)" : "");
        }
    }
    if (opt.write && r.won) {
        if (!write_solution(run.path, r.solution)) {
            std::printf("FAIL cannot write %s\n", run.path.c_str());
            return false;
        }
        return true;
    }
    return r.won && stored_ok && pieces_ok;
}

// Peak resident memory of this process, in MiB (0 where /proc is missing).
double peak_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") opt.check = true;
        else if (a == "--write") opt.write = true;
        else if (a == "--all") {}
        else if (a == "--show") opt.show = true;
        else if (a == "--no-dead-pieces") opt.dead_pieces = false;
        else if (a == "--dir" && i + 1 < argc) opt.dir = argv[++i];
        else if (a == "--threads" && i + 1 < argc) opt.threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--max-states" && i + 1 < argc) opt.max_states = std::strtoull(argv[++i], nullptr, 10);
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: burrow_solver [--check] [--write] [--show] [--threads N] [--max-states N] [--no-dead-pieces] [--dir DATA] [LEVEL.json ...]\n");
            return 2;
        } else opt.files.push_back(a);
    }
    if (opt.files.empty()) opt.files = default_files(opt.dir);
    if (opt.files.empty()) {
        std::printf("FAIL no level files found under %s/SCENES\n", opt.dir.c_str());
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    solver::SearchLimits limits;
    limits.threads = opt.threads;
    limits.max_states = opt.max_states;
    // Each level's search uses every core; then the dead-piece searches of all
    // levels run side by side, one a thread, the largest levels' first.
    std::vector<LevelRun> runs(opt.files.size());
    std::size_t positions = 0;
    std::size_t searched = 0;
    double search_ms = 0;
    const solver::SearchResult* largest = nullptr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        LevelRun& run = runs[i];
        run.path = opt.files[i];
        rules::LoadResult loaded = rules::load_level(run.path);
        if (!loaded) {
            run.load_error = loaded.error->text();
            continue;
        }
        run.level = std::move(*loaded.level);
        const auto start = std::chrono::steady_clock::now();
        // A stored win that still replays bounds the shortest: one search to its length finds
        // the shortest (the first layer with a win) and stores what the last deepening round
        // would, without the rounds below it.
        solver::SearchLimits own = limits;
        run.stored = rules::replay_clicks(*run.level, run.level->solution);
        if (run.stored.within_budget() && (limits.max_depth < 0 || run.stored.moves <= limits.max_depth)) {
            own.max_depth = run.stored.moves;
            own.deepen = false;
        }
        run.result = solver::solve(*run.level, own);
        run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        positions += run.result.states;
        searched += run.result.searched;
        search_ms += run.ms;
        if (!largest || run.result.stored > largest->stored) largest = &run.result;
        if (opt.dead_pieces && run.result.won) run.removals = solver::piece_removals(*run.level);
        run.dead.assign(run.removals.size(), 0);
    }
    std::vector<std::pair<std::size_t, std::size_t>> jobs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (std::size_t k = 0; k < runs[i].removals.size(); ++k) jobs.push_back({i, k});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [&](auto a, auto b) { return runs[a.first].result.states > runs[b.first].result.states; });
    // Most removals are settled in well under a second on one thread; the few large ones
    // (a big level with its snow or a stepping-stone rabbit taken away) would then run alone
    // on one core each. So each first gets a small cap, and those it cuts short run again
    // afterwards, one at a time with every core and the whole cap: the same answers.
    solver::SearchLimits one = limits;
    one.threads = 1;
    one.max_states = std::min(limits.max_states, QUICK_REMOVAL_STATES);
    std::vector<std::pair<std::size_t, std::size_t>> large;
    std::mutex large_lock;
    solver::parallel_for(jobs.size(), opt.threads ? opt.threads : solver::default_threads(), 1,
                         [&](unsigned, std::size_t j) {
                             LevelRun& run = runs[jobs[j].first];
                             const solver::Verdict v = solver::removal_verdict(run.removals[jobs[j].second], run.result, one);
                             run.dead[jobs[j].second] = v == solver::Verdict::live ? 0 : 1;
                             if (v != solver::Verdict::cut_short || one.max_states >= limits.max_states) return;
                             const std::lock_guard<std::mutex> hold(large_lock);
                             large.push_back(jobs[j]);
                         });
    std::sort(large.begin(), large.end());
    for (const auto& [level, k] : large) {
        LevelRun& run = runs[level];
        run.dead[k] = solver::removal_is_dead(run.removals[k], run.result, limits, true) ? 1 : 0;
    }
    int failed = 0;
    for (const LevelRun& run : runs) failed += report_level(run, opt) ? 0 : 1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Positions a second over the levels' own searches, every deepening round counted; bytes a position in the largest
    // table, where the fixed cost of the shards no longer counts.
    const double per_second = search_ms > 0 ? static_cast<double>(searched) / (search_ms / 1000) : 0;
    const double per_position =
        largest && largest->stored ? static_cast<double>(largest->bytes) / static_cast<double>(largest->stored) : 0;
    std::printf("%zu levels, %d failed, %.2f s, %zu positions, %.0f positions a second, %.1f bytes a position, peak %.0f MiB\n",
                opt.files.size(), failed, s, positions, per_second, per_position, peak_mib());
    return (opt.check && failed > 0) ? 1 : 0;
}

// burrow_solver: proves every level winnable within its "hard" budget.
//   burrow_solver [--check] [--write] [--dir DATA] [LEVEL.json ...]
// With no files it takes every SCENES/level_*.json under the data folder.
// --check fails (exit 1) if a level cannot be won within its budget or its
// stored solution is not a win; --write stores the shortest win found.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/replay.h"
#include "engine/file_read.h"
#include "engine/json_text.h"
#include "tools/solver/search.h"

namespace fs = std::filesystem;
using namespace burrow;

namespace {

struct Options {
    bool show = false;
    bool check = false;
    bool write = false;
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

// The start layout as text: # ground, ~ no ground, R/S rabbit/squirrel
// (lower case: on a log), O obstacle, = log, L pad, * rotator, H hole.
void show_level(const rules::LevelData& l) {
    std::vector<std::string> rows(rules::board_hight, std::string(rules::board_length, '~'));
    auto put = [&](rules::Cell c, char ch) {
        if (rules::on_board(c)) rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = ch;
    };
    for (int x = 0; x < rules::board_length; ++x) {
        for (int y = 0; y < rules::board_hight; ++y) put({x, y}, l.ground_at({x, y}) ? '.' : ' ');
    }
    for (const auto& r : l.rotators) put(r.cell, '*');
    for (const auto& w : l.woods) for (auto c : w.cells) put(c, '=');
    for (const auto& p : l.lilies) put(p.cell, 'L');
    for (auto c : l.objects) put(c, 'O');
    put(l.HOLE, 'H');
    static const char* ARROWS = " ><v^";
    for (const auto& e : l.rabbits) put(e.cell, ARROWS[static_cast<int>(e.direction)]);
    for (const auto& e : l.squirrels) put(e.cell, 's');
    for (const auto& row : rows) std::printf("    |%s|\n", row.c_str());
}

// One level: solve, replay the stored solution, report. False on a failed check.
bool run_level(const std::string& path, const Options& opt) {
    const rules::LoadResult loaded = rules::load_level(path);
    if (!loaded) {
        std::printf("FAIL %s\n", loaded.error->text().c_str());
        return false;
    }
    const rules::LevelData& level = *loaded.level;
    if (opt.show) show_level(level);
    const auto t0 = std::chrono::steady_clock::now();
    const solver::SearchResult r = solver::solve(level);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const rules::ReplayResult stored = rules::replay_clicks(level, level.solution);
    const bool stored_ok = stored.within_budget();
    std::printf("%-5s %-4s budget %2d  ", level.label.c_str(), std::string(rules::variant_name(level.variant)).c_str(),
                level.turn_budget);
    if (r.won) {
        std::printf("shortest %2d %-6s wins %-6llu", r.shortest, r.shortest == level.turn_budget ? "tight" : "loose",
                    static_cast<unsigned long long>(r.shortest_wins));
    } else {
        std::printf("%-36s", r.gave_up ? "gave up (state limit)" : "NOT WINNABLE within budget");
    }
    std::printf(" states %9zu  %8.1f ms  stored %s\n", r.states, ms,
                stored_ok ? ("ok (" + std::to_string(stored.moves) + ")").c_str() : stored.problem.c_str());
    if (opt.write && r.won) {
        if (!write_solution(path, r.solution)) {
            std::printf("FAIL cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    }
    return r.won && stored_ok;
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
        else if (a == "--dir" && i + 1 < argc) opt.dir = argv[++i];
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: burrow_solver [--check] [--write] [--show] [--dir DATA] [LEVEL.json ...]\n");
            return 2;
        } else opt.files.push_back(a);
    }
    if (opt.files.empty()) opt.files = default_files(opt.dir);
    if (opt.files.empty()) {
        std::printf("FAIL no level files found under %s/SCENES\n", opt.dir.c_str());
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    int failed = 0;
    for (const std::string& f : opt.files) failed += run_level(f, opt) ? 0 : 1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu levels, %d failed, %.2f s\n", opt.files.size(), failed, s);
    return (opt.check && failed > 0) ? 1 : 0;
}

// The move bound along every stored win: each level of SCENES/ and every layout the
// solver's tests keep (world 1's first layouts, the ferry layouts) stores a win, and at
// each step of it the bound must ask no more moves than that win still plays. A bound
// that passed it would prune the win away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CODE/rules/level_loader.h"
#include "CODE/rules/move.h"
#include "tools/solver/move_bound.h"
#include "tools/solver/player_moves.h"

namespace burrow::solver {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> level_files() {
    std::vector<fs::path> files;
    const fs::path root(BURROW_DATA_DIR);
    for (const fs::path& dir : {root / "SCENES", root / "tests/solver/world1_first_layouts", root / "tests/solver/ferry_layouts"}) {
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            const bool level = dir.filename() != "SCENES" || name.rfind("level_", 0) == 0;
            if (level && e.path().extension() == ".json") files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(MoveBound, NeverPassesTheMovesLeftAlongAStoredWin) {
    for (const fs::path& file : level_files()) {
        const rules::LoadResult loaded = rules::load_level(file.string());
        ASSERT_TRUE(loaded) << loaded.error->text();
        const std::vector<rules::Click>& clicks = loaded.level->solution;
        if (clicks.empty()) continue;  // the eight-rabbit ferry layouts: no win found yet
        rules::LevelState s = rules::new_level_state(*loaded.level);
        const MoveBound bound(search_state(*loaded.level));
        const int length = static_cast<int>(clicks.size());
        for (int i = 0; i < length; ++i) {
            EXPECT_LE(bound(s), length - i) << file.filename() << " move " << i;
            ASSERT_TRUE(rules::play_click(s, clicks[static_cast<std::size_t>(i)])) << file.filename() << " move " << i;
        }
        EXPECT_TRUE(s.victory) << file.filename();
    }
}

}  // namespace
}  // namespace burrow::solver

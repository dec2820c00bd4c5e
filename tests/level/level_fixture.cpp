/*
 * Builds boards as level-file text and runs them as scenes under virtual time. The scene factory
 * set in SetUp looks in own_levels first, so a level of the test's own must be added before it is
 * opened. Moves go in as clicks at cell centres, and play_checked applies each one to a rules-only
 * state as well, comparing the two after every turn.
 */
#include "level_fixture.h"

#include <SDL.h>

#include <sstream>

#include "CODE/rules/move.h"

namespace burrow::testing {

// The layout is pasted in as bare JSON members and extra goes after a comma at the top level, so
// neither may bring outer braces or a leading comma.
std::string level_json(const std::vector<std::string>& rows, const std::string& layout, int turns, int rabbits,
                       const std::string& variant, const std::string& extra) {
  std::ostringstream out;
  out << R"({"level": "1-3", "level_number": 3, "variant": ")" << variant << R"(", "turns": )" << turns
      << R"(, "rabbits": )" << rabbits << R"(, "next_scene": "SCENES/level_1_4", "opening_wipe": false,)"
      << R"( "legend": {"g": {"tile": "ground", "terrain": 0}, "~": {"tile": "water", "terrain": 2}},)"
      << R"( "layers": [{"name": "Grass", "rows": [)";
  for (std::size_t y = 0; y < 13; ++y) {
    std::string row = y < rows.size() ? rows[y] : "";
    // Short rows are padded to 22 cells: "ggg....ggg" gains 12 x's, which the loop below turns
    // into gaps just like its four dots.
    row.resize(22, 'x');
    // In the ring variant water is a cell without a tile.
    const char gap = variant == "ring" || variant == "crab" ? ' ' : '~';
    for (char& ch : row) {
      if (ch != 'g') ch = gap;
    }
    out << (y ? ", " : "") << '"' << row << '"';
  }
  out << R"(]}], "layout": {)" << layout << "}" << (extra.empty() ? "" : ", " + extra) << "}";
  return out.str();
}

void LevelTest::SetUp() {
  data_dir = std::filesystem::temp_directory_path() /
             ("burrow_level_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(data_dir);
  std::filesystem::create_directories(data_dir);
  platform.attach(tree);
  ServiceOptions options;
  options.data_folder = data_dir.string() + "/";
  // Read once here, before the test body runs, so setting mobile_build in the body would come too
  // late.
  options.mobile_build = mobile_build;
  services = create_services(tree, std::move(options));
  tree.set_scene_factory([this](const std::string& path) -> std::unique_ptr<engine::Node> {
    if (auto own = own_levels.find(path); own != own_levels.end()) return build_level_scene(own->second);
    if (path == WORLD_MAP_SCENE) return std::make_unique<engine::Node>(MAP_STAND_IN);
    if (level_scene_exists(path)) return build_level_scene(path);
    return nullptr;
  });
}

void LevelTest::TearDown() { std::filesystem::remove_all(data_dir); }

void LevelTest::add_level(const std::string& path, const std::string& json) {
  rules::LoadResult loaded = rules::parse_level_text(json, path + ".json");
  // A failed ASSERT leaves only this helper: the test goes on, with nothing new stored under the
  // path.
  ASSERT_TRUE(loaded) << loaded.error->text();
  loaded.level->path = path;
  own_levels[path] = *loaded.level;
}

void LevelTest::open(const std::string& path) {
  ASSERT_TRUE(tree.change_scene_to_file(path)) << path;
  frames(1);
}

void LevelTest::open_ready(const std::string& path, const std::string& json) {
  add_level(path, json);
  open(path);
  seconds(1.6);
}

std::optional<rules::LevelData> LevelTest::open_stored(const std::string& path) {
  rules::LoadResult loaded = rules::load_level(engine::data_path(path + ".json"));
  if (!loaded) {
    ADD_FAILURE() << loaded.error->text();
    return std::nullopt;
  }
  open(path);
  seconds(loaded.level->opening_wipe ? loaded.level->timings.opening_wipe + 0.1 : 0.1);
  return std::move(*loaded.level);
}

LevelController* LevelTest::level() const { return dynamic_cast<LevelController*>(tree.current_scene()); }

std::string LevelTest::scene_name() const { return tree.current_scene() ? tree.current_scene()->name() : ""; }

// Both clicks are queued before a frame runs. Input may still be open at that point, so the wait
// also needs the queue to be empty, or it could end at once. It gives up without a failure after
// 600 frames, 10 s of virtual time.
void LevelTest::move(rules::Cell pick, rules::Cell target) {
  click(pick);
  click(target);
  // Input returns when the turn has ended; the pieces' own travel may still run.
  for (int i = 0; i < 600 && !(level() && level()->player_active && platform.pending_input_frames() == 0); ++i) frames(1);
}

bool LevelTest::play_checked(const rules::LevelData& data, const std::function<void(std::size_t)>& after_move) {
  LevelController* game = level();
  if (!game) return false;
  rules::LevelState rules_only = rules::new_level_state(data);
  for (std::size_t i = 0; i < data.solution.size(); ++i) {
    const rules::Click& c = data.solution[i];
    const std::string where = data.path + " move " + std::to_string(i + 1);
    if (!rules::play_click(rules_only, c)) {
      ADD_FAILURE() << where << " is not a legal move";
      return false;
    }
    move(c.pick, c.target);
    // Checked before game is read again, since the pointer may not outlive its scene.
    if (level() != game) {
      ADD_FAILURE() << where << ": the scene changed";
      return false;
    }
    const rules::LevelState& s = game->state();
    // A mismatch is recorded and play goes on, so a true result means that every move was played,
    // not that the states agreed. The last move is compared too; only after_move skips it.
    EXPECT_TRUE(s.board == rules_only.board) << where << ": board";
    EXPECT_TRUE(s.pieces == rules_only.pieces) << where << ": pieces";
    EXPECT_EQ(s.turns_left, rules_only.turns_left) << where;
    EXPECT_EQ(s.rabbits_left, rules_only.rabbits_left) << where;
    EXPECT_EQ(s.current_turn, rules_only.current_turn) << where;
    if (i + 1 < data.solution.size() && after_move) after_move(i);
  }
  return true;
}

}  // namespace burrow::testing

// Start-up: the services' order, the fresh-install lines, loading before the first scene,
// the access point, and the achievements bridge with and without a plugin.
#include "CODE/core/services.h"

#include <gtest/gtest.h>

#include "CODE/core/console.h"
#include "core_fixture.h"

using burrow::ConsoleCapture;
using burrow::Services;
using Lines = std::vector<std::string>;

namespace {

// Printed when no plugin was found; both tests that start the services without one expect it as
// the last line.
const char* NOT_FOUND = "Помилка: плагін GooglePlayGamesServices не знайдено.";

// Reports through pointers into the test's own variables, because the plugin itself is handed over
// to the services. Those variables are declared before the tree and the manager, so they are
// destroyed later and the pointers stay valid.
struct FakePlugin : burrow::AchievementsPlugin {
  int* connects;
  std::vector<std::string>* unlocks;
  FakePlugin(int* c, std::vector<std::string>* u) : connects(c), unlocks(u) {}
  void connect() override { ++*connects; }
  void unlock_achievement(const std::string& id) override { unlocks->push_back(id); }
  std::string describe() const override { return "<FakePlugin>"; }
};

}  // namespace

TEST(Services, FreshInstallStartsWithDefaultsAndTheLinesInOrder) {
  const std::string folder = core_test::fresh_folder();
  ConsoleCapture console;
  {
    // The tree lives in an inner scope so that its destruction can be observed: the static
    // accessors are checked for null right after it.
    core_test::Tree t;
    burrow::ServiceOptions options;
    options.data_folder = folder;
    const auto s = burrow::create_services(t.tree, std::move(options));
    // The lines follow the order in which the services start: progress, then settings, then the
    // achievements bridge, all before create_services returns.
    EXPECT_EQ(console.lines(),
              (Lines{"🔄 No save file found. Trying backup.",
                     "🔄 No backup save file found. Using default.",
                     "🔄 No save settings file found.", "гугл менеджер", NOT_FOUND}));
    EXPECT_EQ(Services::global(), s.global);
    EXPECT_EQ(Services::save_manager(), s.save_manager);
    EXPECT_EQ(Services::input_manager(), s.input_manager);
    EXPECT_EQ(s.global->Levels, burrow::default_levels());
    EXPECT_EQ(s.global->Mobile_build, burrow::MOBILE_BUILD);
    EXPECT_EQ(s.save_manager->save_path, folder + "savegame.json");

    // Services stay ahead of the scene, so they update first in every frame.
    t.tree.change_scene_to_node(std::make_unique<engine::Node>("scene"));
    t.frames(1);
    std::vector<std::string> order;
    for (const auto& child : t.tree.root().children()) order.push_back(child->name());
    // The pointer and the click manager are missing from this list because they sit one level
    // down, under Pointer_layer.
    EXPECT_EQ(order, (Lines{"Global", "SaveManager", "InputManager", "Google_manager",
                            "Pointer_layer", "scene"}));
    EXPECT_EQ(s.pointer_layer->layer, burrow::POINTER_LAYER);
    EXPECT_EQ(s.pointer->parent(), s.pointer_layer);
    EXPECT_EQ(s.click_manager->parent(), s.pointer_layer);
    // Nothing of the services keeps a headless run from going idle.
    EXPECT_TRUE(t.tree.is_idle());
  }
  // The accessors must be reset when the services go, or they would point at destroyed nodes.
  EXPECT_EQ(Services::global(), nullptr);
  EXPECT_EQ(Services::save_manager(), nullptr);
  EXPECT_EQ(Services::input_manager(), nullptr);
}

TEST(Services, ProgressAndSettingsAreLoadedBeforeTheFirstScene) {
  const std::string folder = core_test::fresh_folder();
  ConsoleCapture console;
  {
    burrow::Global g;
    burrow::set_flag(g.Levels, 2, burrow::LevelFlag::access);
    g.difficulty = "easy";
    burrow::SaveManager writer(g, folder);  // the build's own key
    writer.save_game();
    writer.save_settings();
  }
  // Drops the writer's "saved" lines, so the comparison at the end sees start-up output alone.
  console.clear();
  core_test::Tree t;
  burrow::ServiceOptions options;
  options.data_folder = folder;
  // The opposite of the build's constant, so the check below can tell that the option wins over
  // the default.
  options.mobile_build = !burrow::MOBILE_BUILD;
  const auto s = burrow::create_services(t.tree, std::move(options));
  // No frame has run yet: the loaded values are in place as soon as create_services returns, so
  // the first scene can rely on them.
  EXPECT_TRUE(burrow::read_record(s.global->Levels, 2).access);
  EXPECT_EQ(s.global->difficulty, "easy");
  EXPECT_EQ(s.global->Mobile_build, !burrow::MOBILE_BUILD);
  EXPECT_EQ(console.lines(), (Lines{"✅ Game loaded.", "✅ Settings loaded. FULLSCREEN ON",
                                    "✅ Settings loaded. MUSIC", "✅ Settings loaded. SFX",
                                    "✅ Settings loaded. EASY", "гугл менеджер", NOT_FOUND}));
}

TEST(GoogleManager, WithAPluginConnectsListensAndSendsThePlaceholderOnce) {
  int connects = 0;
  std::vector<std::string> unlocks;
  auto plugin = std::make_unique<FakePlugin>(&connects, &unlocks);
  // Kept because the unique_ptr is moved into the options below. The raw pointer does not own the
  // plugin and is usable while the services hold it.
  FakePlugin* raw = plugin.get();
  ConsoleCapture console;
  core_test::Tree t;
  burrow::ServiceOptions options;
  options.data_folder = core_test::fresh_folder();
  options.achievements_plugin = std::move(plugin);
  const auto s = burrow::create_services(t.tree, std::move(options));
  EXPECT_EQ(s.google_manager->gpgs_api(), raw);
  EXPECT_EQ(connects, 1);
  // The placeholder id is sent once during start-up, without any achievement having been earned.
  EXPECT_EQ(unlocks, Lines{"ваш_ID"});
  console.clear();
  // The signal is raised on the plugin side, so the lines appear only if the manager subscribed to
  // it. An empty id is printed like any other.
  raw->achievement_unlocked.emit("first_hop");
  raw->achievement_unlocked.emit("");
  EXPECT_EQ(console.lines(),
            (Lines{"Досягнення розблоковано: first_hop", "Досягнення розблоковано: "}));
  // The counters never reach the service.
  burrow::raise_counter(s.global->Levels, burrow::Counter::rabbit_commander);
  burrow::raise_counter(s.global->Levels, burrow::Counter::snowman_rabbit);
  t.frames(3);
  EXPECT_EQ(unlocks.size(), 1u);
}

TEST(GoogleManager, GreetingThenFoundLinesInOrder) {
  int connects = 0;
  std::vector<std::string> unlocks;
  ConsoleCapture console;
  // This manager is not placed in a tree, so the test has to call ready() itself.
  burrow::Google_manager manager(std::make_unique<FakePlugin>(&connects, &unlocks));
  manager.ready();
  // The second line contains the text from the plugin's describe().
  EXPECT_EQ(console.lines(), (Lines{"гугл менеджер", "мы получили апи: <FakePlugin>",
                                    "Плагін GooglePlayGamesServices знайдено та ініціалізовано."}));
  EXPECT_EQ(burrow::find_achievements_plugin(), nullptr);  // none on desktop
}

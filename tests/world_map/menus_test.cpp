// Credits, settings and exit: views with every portal locked, the way back, the settings
// file written on leaving, and what every entry applies to the window and the buses.
#include <gtest/gtest.h>

#include <fstream>

#include "CODE/settings/option_button.h"
#include "CODE/settings/settings_screen.h"
#include "engine/window.h"
#include "map_fixture.h"

using map_test::json;
using map_test::MapRun;
namespace layout = burrow::map_layout;

namespace {

// Paths start at the map's root, since `shown` resolves them through the current scene. In credits
// the `MapHud` layer itself stays visible, so each node has to be checked on its own.
const char* const MENU_NODES[] = {"MapHud/Exit_Button", "MapHud/Settings_Button", "MapHud/Credits_Button",
                                  "MapHud/Star_counter", "MapHud/Carrot_counter", "MapHud/Worlds_List"};

// The options of the row `option` belongs to, from the screen.
std::vector<std::string> row_of(const std::string& option) {
  // A backward search from position 0 can match only at the very start, so `rfind(..., 0) == 0` is
  // a prefix test.
  if (option.rfind("on/", 0) == 0 || option.rfind("off/", 0) == 0) return {"on/on_hole", "off/off_hole"};
  if (option.rfind("difficulty/", 0) == 0) return {"difficulty/d1", "difficulty/d2", "difficulty/d3"};
  const std::string row = option.substr(0, option.find('/'));
  const std::string stem = row == "m_volume" ? "m" : "sfx";
  std::vector<std::string> out;
  // The first option of a volume row has no digit, so k = 1 adds the bare stem.
  for (int k = 1; k <= 5; ++k) out.push_back(row + "/" + stem + (k > 1 ? std::to_string(k) : ""));
  return out;
}

json read_json(const std::string& path) {
  std::ifstream in(path);
  // With exceptions turned off, an absent or malformed file gives a discarded value rather than a
  // throw, so the caller's comparison fails as an ordinary expectation.
  return json::parse(in, nullptr, false);
}

}  // namespace

TEST(Menus, CreditsLockEveryPortalAndComeBackToTheWorld) {
  MapRun run;
  // Both fields must be set before `enter`: `intro` makes the map skip the opening,
  // `current_world` decides where the camera stands. Worlds count from 1 and stations from 0, so
  // world 2 is `WORLD_STATIONS[1]`. Sixteen wins reach past the 15 levels of world 1 into 2-1.
  run.global->intro = true;
  run.global->current_world = 2;
  run.enter(map_test::table_with(16));
  run.click_on("MapHud/Credits_Button");
  EXPECT_TRUE(run.printed("go to credits"));
  EXPECT_EQ(run.camera_x(), layout::CREDITS_STATION);
  EXPECT_TRUE(run.hud_shown());
  for (const char* node : MENU_NODES) EXPECT_FALSE(run.shown(node)) << node;
  for (auto* portal : run.map()->portals) EXPECT_TRUE(portal->locked);
  EXPECT_FALSE(run.shown("MapHud/Credits_Button/white")) << "hidden under the pointer: left at once";

  run.click_on("Credits/Back_button");
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[1]);
  for (const char* node : MENU_NODES) EXPECT_TRUE(run.shown(node)) << node;
  // `locked` is the map's own hold on its portals, separate from progress: levels 18 to 50 are
  // still closed in this table, yet the flag is false on their portals too.
  for (auto* portal : run.map()->portals) EXPECT_FALSE(portal->locked);
  EXPECT_TRUE(run.shown("MapHud/Worlds_List/Left_Button")) << "the arrows come back as they were";
}

TEST(Menus, EverySettingsOptionAppliesAtOnceAndLeavingSavesIt) {
  struct OptionCase {
    const char* option;
    std::function<bool(const burrow::Global&)> set;
    const char* marked;  // the options whose `carrot` is shown in that row afterwards
  };
  // The order decides the state the loop leaves behind: "on" follows "off", so it ends in
  // fullscreen, and each volume row climbs, so both volumes end at 1.0. The checks after the loop
  // depend on this.
  const OptionCase cases[] = {
      {"off/off_hole", [](const burrow::Global& g) { return !g.fullscreen; }, "off_hole"},
      {"on/on_hole", [](const burrow::Global& g) { return g.fullscreen; }, "on_hole"},
      {"m_volume/m", [](const burrow::Global& g) { return g.music_volume == 0.0; }, "m"},
      {"m_volume/m2", [](const burrow::Global& g) { return g.music_volume == 0.25; }, "m m2"},
      {"m_volume/m3", [](const burrow::Global& g) { return g.music_volume == 0.5; }, "m m2 m3"},
      {"m_volume/m4", [](const burrow::Global& g) { return g.music_volume == 0.75; }, "m m2 m3 m4"},
      {"m_volume/m5", [](const burrow::Global& g) { return g.music_volume == 1.0; }, "m m2 m3 m4 m5"},
      {"sfx_volume/sfx", [](const burrow::Global& g) { return g.sfx_volume == 0.0; }, "sfx"},
      {"sfx_volume/sfx2", [](const burrow::Global& g) { return g.sfx_volume == 0.25; }, "sfx sfx2"},
      {"sfx_volume/sfx3", [](const burrow::Global& g) { return g.sfx_volume == 0.5; }, "sfx sfx2 sfx3"},
      {"sfx_volume/sfx4", [](const burrow::Global& g) { return g.sfx_volume == 0.75; }, "sfx sfx2 sfx3 sfx4"},
      {"sfx_volume/sfx5", [](const burrow::Global& g) { return g.sfx_volume == 1.0; }, "sfx sfx2 sfx3 sfx4 sfx5"},
      {"difficulty/d3", [](const burrow::Global& g) { return g.difficulty == "easy"; }, "d3"},
      {"difficulty/d2", [](const burrow::Global& g) { return g.difficulty == "medium"; }, "d2"},
      {"difficulty/d1", [](const burrow::Global& g) { return g.difficulty == "hard"; }, "d1"},
  };
  MapRun run;
  run.global->intro = true;
  run.enter(map_test::table_with(3));
  run.click_on("MapHud/Settings_Button");
  ASSERT_EQ(run.camera_x(), layout::SETTINGS_STATION);
  for (auto* portal : run.map()->portals) EXPECT_TRUE(portal->locked);
  float nudge = 0;
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string option = std::string("Settings_screen/") + c.option;
    // The nudge grows across all cases instead of restarting, from 0.5 at the first to 7.5 at the
    // fifteenth.
    run.click_on(option, nudge += 0.5f);
    EXPECT_TRUE(run.shown(option + "/Rotator"));
    EXPECT_TRUE(c.set(*run.global));
    // The row's marks: exclusive for fullscreen and difficulty, cumulative for volumes.
    const std::string marked = std::string(" ") + c.marked + " ";
    for (const std::string& other : row_of(c.option)) {
      const std::string name = other.substr(other.find('/') + 1);
      // The spaces on both sides make this a whole-word match. In " m2 " alone, a search for "m"
      // without them would succeed; with them, " m " is found only where "m" itself is listed.
      const bool expect = marked.find(" " + name + " ") != std::string::npos;
      EXPECT_EQ(run.node("Settings_screen/" + other + "/carrot")->visible(), expect) << other;
    }
    // `c.set` has just pinned the value in Global, so comparing the mixer with Global shows that
    // the bus followed the click. Checking both buses each time also shows that a click in one row
    // leaves the other bus in step.
    EXPECT_FLOAT_EQ(run.mixer.bus_volume("Music"), static_cast<float>(run.global->music_volume));
    EXPECT_FLOAT_EQ(run.mixer.bus_volume("SFX"), static_cast<float>(run.global->sfx_volume));
    // Choosing "off" on this screen gives a plain window, while entering the map with the same
    // setting gives a maximized one, so the two expectations in this test differ on purpose.
    if (std::string(c.option) == "off/off_hole") {
      EXPECT_EQ(engine::window_mode(), engine::WindowMode::Windowed);
    }
    if (std::string(c.option) == "on/on_hole") {
      EXPECT_EQ(engine::window_mode(), engine::WindowMode::Fullscreen);
    }
  }
  EXPECT_TRUE(run.map()->get<engine::Node2D>("Settings_screen/on/on_hole/carrot")->visible());
  EXPECT_FALSE(run.map()->get<engine::Node2D>("Settings_screen/off/off_hole/carrot")->visible());
  // This relies on the run's own folder holding no settings file at the start.
  EXPECT_FALSE(std::filesystem::exists(run.saves->settings_save_path)) << "nothing is written before leaving";

  // Quiet music, loud effects, "medium", windowed: then leave by the back button.
  run.click_on("Settings_screen/m_volume/m2", 1);
  run.click_on("Settings_screen/difficulty/d2", 1);
  run.click_on("Settings_screen/off/off_hole", 1);
  run.click_on("Settings_screen/Back_button_settings");
  EXPECT_EQ(run.camera_x(), layout::WORLD_STATIONS[0]);
  EXPECT_TRUE(run.printed("✅ Settings saved."));
  const json saved = read_json(run.saves->settings_save_path);
  // No effects option is clicked after the loop, so 1.0 is what its last effects case, "sfx5",
  // left behind. Comparing whole objects also fails on an extra or absent key, and 0.25 is exact
  // in binary, so plain equality holds.
  EXPECT_EQ(saved, (json{{"fullscreen", false}, {"music_volume", 0.25}, {"sfx_volume", 1.0}, {"difficulty", "medium"}}));

  // The next start reads them back.
  burrow::Global next;
  // The loader gets a separate Global but the same folder, so the values checked below can only
  // have come through the file.
  burrow::SaveManager loader(next, run.folder);
  loader.load_settings();
  EXPECT_FALSE(next.fullscreen);
  EXPECT_EQ(next.music_volume, 0.25);
  EXPECT_EQ(next.difficulty, "medium");

  // The next map entry applies the window rule and the volumes again: fullscreen off is a
  // maximized window there, and the screen shows the marks from Global.
  run.reenter();
  EXPECT_EQ(engine::window_mode(), engine::WindowMode::Maximized);
  EXPECT_FLOAT_EQ(run.mixer.bus_volume("Music"), 0.25f);
  EXPECT_TRUE(run.node("Settings_screen/m_volume/m2/carrot")->visible());
  EXPECT_FALSE(run.node("Settings_screen/m_volume/m3/carrot")->visible());
  EXPECT_TRUE(run.node("Settings_screen/difficulty/d2/carrot")->visible());
  EXPECT_TRUE(run.node("Settings_screen/off/off_hole/carrot")->visible());
}

TEST(Menus, LeavingSettingsWritesTheFileEvenWhenNothingChanged) {
  MapRun run;
  run.global->intro = true;
  run.enter(map_test::table_with(0));
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    // Removing the file before each visit means its presence afterwards proves a new write, not a
    // leftover from the first round. On the first visit there may be nothing to remove, which
    // `remove` reports by its return value without throwing.
    std::filesystem::remove(run.saves->settings_save_path);
    run.click_on("MapHud/Settings_Button", static_cast<float>(visit));
    run.click_on("Settings_screen/Back_button_settings", static_cast<float>(visit));
    EXPECT_TRUE(std::filesystem::exists(run.saves->settings_save_path));
    EXPECT_TRUE(run.global->intro);
  }
}

TEST(Menus, EveryEntryAppliesWindowModeAndBusVolumes) {
  struct Case {
    bool fullscreen;
    double music, sfx;
    engine::WindowMode mode;
  };
  for (const Case& c : {Case{true, 0.5, 0.0, engine::WindowMode::Fullscreen},
                        Case{false, 0.0, 0.75, engine::WindowMode::Maximized}}) {
    MapRun run;
    run.global->fullscreen = c.fullscreen;
    run.global->music_volume = c.music;
    run.global->sfx_volume = c.sfx;
    // The window mode is set through a free function and is not part of `MapRun`, so it can carry
    // over from the previous case. Windowed is what neither case expects, so a pass has to come
    // from the entry itself.
    engine::set_window_mode(engine::WindowMode::Windowed);
    // `intro` is left unset, so this entry plays the opening; the settings must be applied then
    // too, not only once the menus are up.
    run.enter(map_test::table_with(0));
    EXPECT_EQ(engine::window_mode(), c.mode);
    EXPECT_FLOAT_EQ(run.mixer.bus_volume("Music"), static_cast<float>(c.music));
    EXPECT_FLOAT_EQ(run.mixer.bus_volume("SFX"), static_cast<float>(c.sfx));
    EXPECT_FALSE(run.input.mouse_visible()) << "the on-screen cursor stands in for the pointer";
    auto* music = run.node<engine::AudioStreamPlayer>("Music");
    EXPECT_EQ(music->bus, "Music");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->playing()) << "the map's loop plays from the entry on";
  }
}

TEST(Menus, ExitQuitsOnDesktopAndDoesNothingInThePhoneBuild) {
  {
    MapRun desktop(false);
    desktop.global->intro = true;
    desktop.enter(map_test::table_with(0));
    ASSERT_TRUE(desktop.shown("MapHud/Exit_Button"));
    desktop.click_on("MapHud/Exit_Button");
    EXPECT_TRUE(desktop.tree.quit_requested());
  }
  MapRun phone(true);
  phone.global->intro = true;
  phone.enter(map_test::table_with(0));
  EXPECT_FALSE(phone.shown("MapHud/Exit_Button"));
  // Even armed by hand, the phone build's exit stays silent; the other highlights are
  // switched as ever but invisible.
  phone.node("MapHud/Exit_Button/white")->show();
  // The click lands wherever the pointer already rests, and nothing has moved it onto the button,
  // hence the highlight shown by hand above.
  phone.click_here();
  EXPECT_FALSE(phone.tree.quit_requested());
  phone.point_at("MapHud/Settings_Button");
  EXPECT_TRUE(phone.node("MapHud/Settings_Button/white")->visible());
  // The highlight's visible flag and its tint are separate: the flag is on while the tint hides it
  // from the player, and the click that follows still opens settings.
  EXPECT_EQ(phone.node("MapHud/Settings_Button/white")->modulate, layout::HIGHLIGHT_HIDDEN_TINT);
  phone.click_here();
  EXPECT_EQ(phone.camera_x(), layout::SETTINGS_STATION);
  phone.click_on("Settings_screen/Back_button_settings");
  EXPECT_FALSE(phone.shown("MapHud/Exit_Button")) << "a closing menu never brings the exit back";
}

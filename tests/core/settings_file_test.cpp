// The settings file: plain sorted JSON, each value taken only from its fixed set, key by key.
#include <gtest/gtest.h>

#include <filesystem>

#include "CODE/core/console.h"
#include "CODE/core/save_manager.h"
#include "core_fixture.h"

using burrow::ConsoleCapture;
using burrow::Global;
using burrow::SaveManager;
using Lines = std::vector<std::string>;

namespace {

// Gathers the four settings into one comparable value, so a single check also catches a key that
// changed when it should not have.
struct Settings {
  bool fullscreen;
  double music, sfx;
  std::string difficulty;
  // Compares the volumes exactly. That works because the values used, such as 0.25 and 0.75, have
  // exact binary forms and come through JSON unchanged.
  bool operator==(const Settings&) const = default;
};
Settings of(const Global& g) { return {g.fullscreen, g.music_volume, g.sfx_volume, g.difficulty}; }

// Current values before loading, so that "left unchanged" is visible.
void set_current(Global& g) {
  g.fullscreen = true;
  g.music_volume = 0.5;
  g.sfx_volume = 0.25;
  g.difficulty = "medium";
}

}  // namespace

TEST(SettingsFile, SavedSortedAndCompactAndLoadedBack) {
  const std::string folder = core_test::fresh_folder();
  Global g;
  g.fullscreen = false;
  g.music_volume = 0.75;
  g.sfx_volume = 0.0;
  g.difficulty = "easy";
  ConsoleCapture console;
  // The key is empty because the settings are stored as plain text; the same empty key would make
  // a progress save fail.
  SaveManager(g, folder, "").save_settings();
  // The bytes are compared whole, so key order and number format are fixed too: a volume of zero
  // is written as 0.0, not 0.
  EXPECT_EQ(core_test::read_bytes(folder + "savesettings.json"),
            R"({"difficulty":"easy","fullscreen":false,"music_volume":0.75,"sfx_volume":0.0})");
  Global loaded;
  SaveManager(loaded, folder, "").load_settings();
  EXPECT_EQ(of(loaded), of(g));
  EXPECT_EQ(console.lines(), (Lines{"✅ Settings saved.", "✅ Settings loaded. FULLSCREEN OFF",
                                    "✅ Settings loaded. MUSIC", "✅ Settings loaded. SFX",
                                    "✅ Settings loaded. EASY"}));
}

TEST(SettingsFile, EachKeyTakesOnlyItsAcceptedValues) {
  struct Case {
    std::string text;
    Settings after;  // from the current values {true, 0.5, 0.25, "medium"}
    Lines lines;
  };
  // Keys are judged one by one, so a bad value does not spoil its neighbours: in the third row 0.3
  // and "HARD" are ignored while sfx_volume still becomes 0. Types are strict: true is no volume
  // and 1 is no fullscreen flag, yet the integers 0 and 1 do count as volumes. An accepted value
  // prints its line even when it changes nothing. The file must be one JSON object; the row with a
  // zero byte gives its length, 26, because a plain literal would end at that byte.
  const Case cases[] = {
      {R"({"difficulty":"easy"})", {true, 0.5, 0.25, "easy"}, {"✅ Settings loaded. EASY"}},
      {R"({"fullscreen":false,"music_volume":1,"sfx_volume":0.75,"difficulty":"hard"})",
       {false, 1.0, 0.75, "hard"},
       {"✅ Settings loaded. FULLSCREEN OFF", "✅ Settings loaded. MUSIC", "✅ Settings loaded. SFX",
        "✅ Settings loaded. HARD"}},
      {R"({"music_volume":0.3,"fullscreen":"true","sfx_volume":0,"difficulty":"HARD"})",
       {true, 0.5, 0.0, "medium"},
       {"✅ Settings loaded. SFX"}},
      {R"({"music_volume":"0.75","sfx_volume":true,"fullscreen":1,"difficulty":null})",
       {true, 0.5, 0.25, "medium"},
       {}},
      {R"({"music_volume":-0.25,"sfx_volume":1.25,"fullscreen":true,"difficulty":"medium"})",
       {true, 0.5, 0.25, "medium"},
       {"✅ Settings loaded. FULLSCREEN ON", "✅ Settings loaded. MEDIUM"}},
      {R"({})", {true, 0.5, 0.25, "medium"}, {}},
      {R"([{"difficulty":"easy"}])",
       {true, 0.5, 0.25, "medium"},
       {"⚠️ Failed to parse save settings file."}},
      {R"({"difficulty":"easy")",
       {true, 0.5, 0.25, "medium"},
       {"⚠️ Failed to parse save settings file."}},
      {"", {true, 0.5, 0.25, "medium"}, {"⚠️ Failed to parse save settings file."}},
      {std::string("{\"difficulty\":\"easy\"}\0junk", 26),
       {true, 0.5, 0.25, "medium"},
       {"⚠️ Failed to parse save settings file."}},
      {"{\"difficulty\":\"easy\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') +
           "}",
       {true, 0.5, 0.25, "medium"},
       {"⚠️ Failed to parse save settings file."}},
  };
  const std::string folder = core_test::fresh_folder();
  for (const Case& c : cases) {
    core_test::write_bytes(folder + "savesettings.json", c.text);
    // A new Global for each row, so a value accepted in one row cannot leak into the next.
    Global g;
    set_current(g);
    ConsoleCapture console;
    SaveManager(g, folder, "").load_settings();
    EXPECT_EQ(of(g), c.after) << c.text;
    EXPECT_EQ(console.lines(), c.lines) << c.text;
  }
}

TEST(SettingsFile, MissingFileKeepsTheValues) {
  const std::string folder = core_test::fresh_folder();
  Global g;
  set_current(g);
  ConsoleCapture console;
  SaveManager(g, folder, "").load_settings();
  // A missing file is a normal first start, so it gets an ordinary console line and no parse
  // warning.
  EXPECT_EQ(console.lines(), Lines{"🔄 No save settings file found."});
  EXPECT_EQ(of(g), (Settings{true, 0.5, 0.25, "medium"}));
}

TEST(SettingsFile, FileThatCannotBeReadKeepsTheValuesAndSaysWhy) {
  const std::string folder = core_test::fresh_folder();
  const std::string file = folder + "savesettings.json";
  // The same three special files as in the progress tests. Settings have no backup to fall back
  // on, so the current values simply stay.
  for (const char* what : {"<dir>", "<fifo>", "<zero>"}) {
    // Clears what the previous round left; on the first round there is nothing to remove, which
    // remove_all accepts.
    std::filesystem::remove_all(file);
    core_test::place(file, what);
    Global g;
    set_current(g);
    ConsoleCapture console;
    SaveManager(g, folder, "").load_settings();
    // The reason goes to the error stream alone, with neither the "not found" nor the "failed to
    // parse" line.
    EXPECT_TRUE(console.lines().empty()) << what;
    EXPECT_EQ(console.errors(), Lines{"Cannot read " + file + ": not a regular file"}) << what;
    EXPECT_EQ(of(g), (Settings{true, 0.5, 0.25, "medium"})) << what;
  }
}

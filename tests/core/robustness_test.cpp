// Damaged files never cost progress or crash start-up: truncated, bit-flipped, wrong-key,
// empty, huge and random progress files, backups and settings files, each through the
// whole start-up, which must end with a usable Global.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "CODE/core/console.h"
#include "CODE/core/save_envelope.h"
#include "CODE/core/save_key.h"
#include "CODE/core/services.h"
#include "core_fixture.h"

using burrow::ConsoleCapture;
using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// The same seed gives the same bytes on each run, so a failing case can be repeated.
std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xff);
  return out;
}

// One way to spoil a file: `make` gets the good bytes and returns what to write in their place.
// Some cases ignore the input.
struct Damage {
  const char* what;
  std::function<std::string(const std::string& good)> make;
};

// Flips a single bit; `at` must lie inside the string. The '{' that opens a JSON file, 0x7B,
// becomes 0x7F, which can't start a JSON value.
std::string flip(std::string s, std::size_t at) {
  s[at] = static_cast<char>(s[at] ^ 0x04);
  return s;
}

// A progress file is a 16-byte IV followed by 16-byte AES blocks. Keeping 32 bytes therefore
// leaves one whole block, keeping 10 leaves not even the IV, and 1003 bytes end in a partial
// block.
const Damage PROGRESS_DAMAGE[] = {
    {"truncated by 5", [](const std::string& g) { return g.substr(0, g.size() - 5); }},
    {"truncated to one block", [](const std::string& g) { return g.substr(0, 32); }},
    {"truncated to 10 bytes", [](const std::string& g) { return g.substr(0, 10); }},
    {"bit flipped in the last block", [](const std::string& g) { return flip(g, g.size() - 3); }},
    {"bit flipped in a middle block", [](const std::string& g) { return flip(g, g.size() / 2); }},
    {"wrong key",
     [](const std::string& g) {
       // The text is valid JSON with correct padding and a matching IV, so the key is the only
       // thing wrong with this file.
       const std::string iv = g.substr(0, 16);
       const std::string text = R"({"1":{"access":true,"complete":true,"gold_complete":true}})";
       return iv + burrow::envelope::aes_encrypt(burrow::envelope::pkcs7_pad(text, 16),
                                                 "an entirely different 32 B key!!", iv);
     }},
    {"empty", [](const std::string&) { return std::string{}; }},
    {"correctly encrypted, nested 100,000 deep",
     [](const std::string& g) {
       // Encrypted with the real key, so decryption and padding succeed and it is the JSON step
       // that has to refuse the nesting.
       const std::string iv = g.substr(0, 16);
       const std::string text =
           "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
       return iv + burrow::envelope::aes_encrypt(burrow::envelope::pkcs7_pad(text, 16),
                                                 burrow::build_save_key(), iv);
     }},
    {"huge random", [](const std::string&) { return random_bytes(16 + 4 * 1024 * 1024, 7); }},
    {"random whole blocks", [](const std::string&) { return random_bytes(16 + 1024, 11); }},
    {"random odd length", [](const std::string&) { return random_bytes(1003, 13); }},
};

struct Startup {
  Lines lines, errors;
  json levels;
  std::string difficulty;
  double music = 0, sfx = 0;
  bool fullscreen = false;
};

// Runs the whole start-up over `folder`, then checks that the game can go on: read and
// raise entries, save, and load that save again.
Startup start_up(const std::string& folder) {
  Startup out;
  ConsoleCapture console;
  core_test::Tree t;
  burrow::ServiceOptions options;
  options.data_folder = folder;
  const auto s = burrow::create_services(t.tree, std::move(options));
  // Results are copied before the steps below change the table and print more lines.
  out.lines = console.lines();
  out.errors = console.errors();
  out.levels = s.global->Levels;
  out.difficulty = s.global->difficulty;
  out.music = s.global->music_volume;
  out.sfx = s.global->sfx_volume;
  out.fullscreen = s.global->fullscreen;

  t.frames(2);
  burrow::set_flag(s.global->Levels, 5, burrow::LevelFlag::complete);
  burrow::raise_counter(s.global->Levels, burrow::Counter::lazy_swim);
  burrow::read_record(s.global->Levels, 50);
  // Drops the start-up lines so that the comparison below sees only what saving prints.
  console.clear();
  s.save_manager->save_game();
  EXPECT_EQ(console.lines(), (Lines{"✅ Game saved.", "✅ Game saved (backup)."}));
  // Starts from the defaults, where level 5 is not complete, so a load that quietly did nothing
  // can't pass the checks below.
  burrow::Global again;
  burrow::SaveManager(again, folder).load_game();
  EXPECT_EQ(again.Levels, s.global->Levels);
  EXPECT_TRUE(burrow::read_record(again.Levels, 5).complete);
  return out;
}

// The lines a damaged main file may print before the fallback.
bool is_main_failure(const Lines& lines) {
  // Which of the two forms is printed depends on the damage; both are accepted and nothing else
  // is.
  const Lines a{"Ошибка при расшифровке!", "⚠️ Failed to parse save file. 🔄 Trying backup."};
  const Lines b{"⚠️ Failed to parse save file. 🔄 Trying backup."};
  return lines == a || lines == b;
}
bool is_backup_failure(const Lines& lines) {
  const Lines a{"Ошибка при расшифровке! (backup)", "⚠️ Failed to parse save file (backup)."};
  const Lines b{"⚠️ Failed to parse save file (backup)."};
  return lines == a || lines == b;
}
// Both ends are clamped to the list. Callers pass size() - 4 or size() - 3, which wraps round to a
// huge number when there are fewer lines; the slice is then the whole list instead of a range past
// its end. `from` must not exceed `to`.
Lines slice(const Lines& l, std::size_t from, std::size_t to) {
  return Lines(l.begin() + static_cast<long>(std::min(from, l.size())),
               l.begin() + static_cast<long>(std::min(to, l.size())));
}

// Members are initialised in the order they are declared, so `folder` has to stay ahead of the two
// paths built from it.
struct Robustness : testing::Test {
  std::string folder = core_test::fresh_folder();
  std::string main_file = folder + "savegame.json";
  std::string backup_file = folder + "savegame_backup.json";
  // Differs from the default table in three entries, so progress restored from a backup can't be
  // mistaken for a fresh start.
  json progress = [] {
    json t = burrow::default_levels();
    burrow::set_flag(t, 2, burrow::LevelFlag::access);
    burrow::set_flag(t, 1, burrow::LevelFlag::complete);
    burrow::raise_counter(t, burrow::Counter::rabbit_commander);
    return t;
  }();

  // Empties the folder first, so nothing left by the previous case, such as its settings file,
  // reaches the next one. One save then writes both the main file and the backup.
  void write_good_files() {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      std::filesystem::remove_all(entry.path());
    burrow::Global g;
    g.Levels = progress;
    ConsoleCapture quiet;
    burrow::SaveManager(g, folder).save_game();
  }
};

}  // namespace

TEST_F(Robustness, DamagedMainFileLoadsTheBackup) {
  for (const Damage& d : PROGRESS_DAMAGE) {
    write_good_files();
    core_test::write_bytes(main_file, d.make(core_test::read_bytes(main_file)));
    const Startup s = start_up(folder);
    // The last four lines are the backup's success and the three settings and bridge lines;
    // everything before them must be the main file's failure.
    EXPECT_TRUE(is_main_failure(slice(s.lines, 0, s.lines.size() - 4))) << d.what;
    EXPECT_EQ(s.lines.at(s.lines.size() - 4), "✅ Game loaded (backup).") << d.what;
    EXPECT_EQ(s.levels, progress) << d.what;
  }
}

TEST_F(Robustness, DamagedMainAndBackupLeaveTheDefaults) {
  for (const Damage& d : PROGRESS_DAMAGE) {
    write_good_files();
    core_test::write_bytes(main_file, d.make(core_test::read_bytes(main_file)));
    // The damage is worked out afresh from the backup's own bytes, not copied from the spoiled
    // main file.
    core_test::write_bytes(backup_file, d.make(core_test::read_bytes(backup_file)));
    const Startup s = start_up(folder);
    // main failure, backup failure, then the settings and bridge lines.
    const Lines progress_lines = slice(s.lines, 0, s.lines.size() - 3);
    // Each failure takes one or two lines, so the place where the main file's part ends is not
    // fixed. Every cut that leaves both parts non-empty is tried: three lines are split after the
    // first, then after the second. With fewer than two lines there is no cut and the check fails.
    bool split_found = false;
    for (std::size_t cut = 1; cut < progress_lines.size(); ++cut) {
      split_found =
          split_found || (is_main_failure(slice(progress_lines, 0, cut)) &&
                          is_backup_failure(slice(progress_lines, cut, progress_lines.size())));
    }
    EXPECT_TRUE(split_found) << d.what;
    EXPECT_EQ(s.levels, burrow::default_levels()) << d.what;
    // Damage need not report an error, but if it does, bad padding is the only one allowed.
    for (const std::string& e : s.errors) EXPECT_EQ(e, "Invalid padding") << d.what;
  }
}

TEST_F(Robustness, DamagedSettingsFileNeverBlocksStartUp) {
  const std::string good =
      R"({"difficulty":"easy","fullscreen":false,"music_volume":0.25,"sfx_volume":0.5})";
  // The "huge" case is the good text with 8 MiB of spaces and a stray "x" behind it, so the whole
  // file must be rejected for what comes after a complete object.
  const Damage damage[] = {
      {"truncated", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
      {"bit flipped", [](const std::string& g) { return flip(g, 0); }},
      {"empty", [](const std::string&) { return std::string{}; }},
      {"random", [](const std::string&) { return random_bytes(4096, 5); }},
      {"huge", [](const std::string& g) { return g + std::string(8 * 1024 * 1024, ' ') + "x"; }},
      {"deeply nested",
       [](const std::string&) { return "{\"a\":" + std::string(200000, '[') + "}"; }},
      {"deeply nested and closed",
       [](const std::string&) {
         return "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
       }},
      {"not UTF-8",
       [](const std::string&) { return std::string("{\"difficulty\":\"e\xff\xfe\"}"); }},
  };
  for (const Damage& d : damage) {
    write_good_files();
    core_test::write_bytes(folder + "savesettings.json", d.make(good));
    const Startup s = start_up(folder);
    EXPECT_EQ(s.levels, progress) << d.what;
    EXPECT_EQ(s.lines.at(0), "✅ Game loaded.") << d.what;
    // Each value in the good text differs from its default, so a file applied only in part would
    // show up in one of these checks.
    EXPECT_EQ(s.difficulty, "hard") << d.what;
    EXPECT_TRUE(s.fullscreen) << d.what;
    EXPECT_EQ(s.music, 1.0) << d.what;
    EXPECT_EQ(s.sfx, 1.0) << d.what;
  }
}

// A FIFO would block start-up for ever and /dev/zero would read until memory ran out: each
// is refused by name, the progress comes from the backup, the settings keep their values.
TEST_F(Robustness, SpecialFilesInPlaceOfTheSavesNeverBlockStartUp) {
  const std::string settings_file = folder + "savesettings.json";
  for (const char* what : {"<fifo>", "<zero>"}) {
    write_good_files();
    // A FIFO or a link can't be created over an existing file, so the good save has to go first.
    // The settings path is already free because the folder was just emptied.
    std::filesystem::remove(main_file);
    core_test::place(main_file, what);
    core_test::place(settings_file, what);
    const Startup s = start_up(folder);
    EXPECT_EQ(s.levels, progress) << what;
    EXPECT_EQ(s.lines.at(0), "✅ Game loaded (backup).") << what;
    // One refusal for each special file, in the order they are read; the backup is a regular file
    // and adds none.
    EXPECT_EQ(s.errors, (Lines{"Cannot read " + main_file + ": not a regular file",
                               "Cannot read " + settings_file + ": not a regular file"}))
        << what;
    EXPECT_EQ(s.difficulty, "hard") << what;
    // Removing a link deletes the link itself and leaves the device it points to alone.
    std::filesystem::remove(settings_file);
  }
}

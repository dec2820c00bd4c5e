// SaveManager: the round trip, the exact bytes of the progress files, the load fallbacks
// and their console lines, and saves that fail without costing the old files.
#include "CODE/core/save_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CODE/core/console.h"
#include "CODE/core/save_envelope.h"
#include "core_fixture.h"
#include "openssl_reference.h"

using burrow::ConsoleCapture;
using burrow::Counter;
using burrow::Global;
using burrow::LevelFlag;
using burrow::SaveManager;
using core_test::place;
using core_test::read_bytes;
using core_test::write_bytes;
using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Must stay 32 bytes long: with another length the cipher yields nothing and each save of the
// progress would fail.
const std::string KEY = "Tst4KeyForSaveFiles-0123456789ab";

struct Saves : testing::Test {
  // gtest builds a new fixture object for each test, so this initialiser runs again every time. It
  // must stay declared before the two paths, because members are initialised in declaration order
  // and both paths are built from it.
  std::string folder = core_test::fresh_folder();
  std::string main_file = folder + "savegame.json";
  std::string backup_file = folder + "savegame_backup.json";

  // A table with some progress in it, as a few wins would leave it.
  static json played_table() {
    // The result differs from the defaults in flags and in a counter: levels 1 to 3 complete, 2 to
    // 4 open, level 2 gold, and one counter raised seven times. A load that silently fell back to
    // the defaults would not compare equal to it.
    json t = burrow::default_levels();
    for (int n : {1, 2, 3}) burrow::set_flag(t, n, LevelFlag::complete);
    for (int n : {2, 3, 4}) burrow::set_flag(t, n, LevelFlag::access);
    burrow::set_flag(t, 2, LevelFlag::gold_complete);
    for (int i = 0; i < 7; ++i) burrow::raise_counter(t, Counter::rabbit_commander);
    return t;
  }
  // Writes both progress files from a throwaway Global. The capture swallows the console lines, so
  // a test that cares about them has to call save_game itself.
  void save(const json& table, const std::string& key = KEY) {
    Global g;
    g.Levels = table;
    ConsoleCapture quiet;
    SaveManager(g, folder, key).save_game();
  }
  // Runs load_game on a fresh Global; returns the console lines.
  Lines load(Global& g, Lines* errors = nullptr, const std::string& key = KEY) {
    ConsoleCapture console;
    SaveManager(g, folder, key).load_game();
    // Errors are collected apart from the ordinary lines, and a caller that passes no pointer does
    // not see them.
    if (errors) *errors = console.errors();
    return console.lines();
  }
  // An envelope whose plaintext is exactly `plain` (no padding added).
  static std::string raw_envelope(const std::string& plain) {
    // The IV goes in front of the ciphertext, as in the real files. Nothing pads here, so callers
    // pass whole blocks themselves: `{"1":2}` is 7 bytes and needs 9 more to make 16.
    const std::string iv = burrow::envelope::random_iv();
    return iv + burrow::envelope::aes_encrypt(plain, KEY, iv);
  }
  static std::string envelope_of(const std::string& text) {
    return raw_envelope(burrow::envelope::pkcs7_pad(text, 16));
  }
};

}  // namespace

TEST_F(Saves, TableWrittenBySaveGameLoadsBackEqual) {
  Global g;
  g.Levels = played_table();
  {
    // The inner scope ends this capture before load() starts its own.
    ConsoleCapture console;
    SaveManager(g, folder, KEY).save_game();
    EXPECT_EQ(console.lines(), (Lines{"✅ Game saved.", "✅ Game saved (backup)."}));
  }
  Global loaded;
  EXPECT_EQ(load(loaded), Lines{"✅ Game loaded."});
  EXPECT_EQ(loaded.Levels, g.Levels);
  // Reading 7 and then raising to 8 shows that the loaded counter is still a number the game can
  // count on from, beyond comparing equal.
  EXPECT_EQ(burrow::read_counter(loaded.Levels, Counter::rabbit_commander), 7);
  EXPECT_EQ(burrow::raise_counter(loaded.Levels, Counter::rabbit_commander), 8);
}

TEST_F(Saves, FilesAreIvThenCiphertextOfTheCompactSortedTable) {
  const json table = played_table();
  save(table);
  const std::string main = read_bytes(main_file), backup = read_bytes(backup_file);
  const std::string text = table.dump();
  // 16 bytes of IV plus the padded text. Integer division followed by + 1 gives the block count:
  // 32 bytes of text make 3 blocks and a 64-byte file, 31 bytes make 2 blocks and a 48-byte file.
  ASSERT_EQ(main.size(), 16 + (text.size() / 16 + 1) * 16);
  ASSERT_EQ(backup.size(), main.size());
  // Standard AES-256-CBC with PKCS#7 under the key and the file's own first 16 bytes.
  EXPECT_EQ(core_test::reference_decrypt(main, KEY), text);
  EXPECT_EQ(core_test::reference_decrypt(backup, KEY), text);
  // The sorted order comes from nlohmann's default object type, which keeps its keys in a
  // std::map; dump() without an indent adds no whitespace.
  EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
  EXPECT_EQ(json::parse(text).size(), 53u);
  // Own IVs, so the two files differ in the IV and in every ciphertext block.
  for (std::size_t at = 0; at < main.size(); at += 16) {
    EXPECT_NE(main.substr(at, 16), backup.substr(at, 16)) << "block at " << at;
  }
  // Saving the same table again must still change the bytes, because a new IV is drawn for each
  // write.
  save(table);
  EXPECT_NE(read_bytes(main_file), main);
}

TEST_F(Saves, OpensslCommandLineDecryptsTheProgressFile) {
  // The shell's `command -v` fails when the tool is not installed, and the test is then skipped
  // instead of failing.
  if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "openssl not installed";
  const json table = played_table();
  save(table);
  const std::string file = read_bytes(main_file);
  // The tool takes key and IV as hex digits. Each byte gives its high half first, so 0xaf becomes
  // "af". The loop variable is unsigned because a negative char shifted right would index before
  // the digit table.
  auto hex = [](const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
      out += digits[b >> 4];
      out += digits[b & 15];
    }
    return out;
  };
  // `openssl enc` does not know about an IV at the front of the file, so the first 16 bytes are
  // cut off here and passed as -iv instead.
  write_bytes(folder + "cipher.bin", file.substr(16));
  const std::string command = "openssl enc -d -aes-256-cbc -K " + hex(KEY) + " -iv " +
                              hex(file.substr(0, 16)) + " -in '" + folder + "cipher.bin' -out '" +
                              folder + "plain.txt'";
  // The tool also removes the PKCS#7 padding and exits with an error when it is malformed, so
  // status 0 already says something about the padding.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read_bytes(folder + "plain.txt"), table.dump());
}

// Each row breaks the main file in one way and expects the same ending: the backup is loaded, its
// line comes last, and the backup file stays untouched.
TEST_F(Saves, DamagedMainFileFallsBackToTheBackup) {
  struct Case {
    const char* what;
    std::string main;  // bytes of the main file, or a special file (see `place`)
    Lines lines;
    Lines errors;
  };
  const std::string parse_failed = "⚠️ Failed to parse save file. 🔄 Trying backup.";
  // Things that are not regular files are reported on the error stream and skipped without a parse
  // message. Reading them could hang: a FIFO without a writer blocks, and /dev/zero never ends.
  const std::string not_regular = "Cannot read " + main_file + ": not a regular file";
  // The lines show how far a load got. With no whole ciphertext block after the IV (0 bytes, or
  // 20), decryption yields nothing and a decryption line precedes the parse line. Text that
  // decrypts but is not a JSON object gives the parse line alone. A bad pad count adds an error,
  // and the bytes left after the closing brace then make the parse fail.
  const Case cases[] = {
      {"missing", "", {"🔄 No save file found. Trying backup."}, {}},
      {"a folder", "<dir>", {}, {not_regular}},
      {"a FIFO", "<fifo>", {}, {not_regular}},
      {"a link to /dev/zero", "<zero>", {}, {not_regular}},
      {"empty", "<empty>", {"Ошибка при расшифровке!", parse_failed}, {}},
      {"IV alone", std::string(16, 'i'), {"Ошибка при расшифровке!", parse_failed}, {}},
      {"not whole blocks",
       std::string(16 + 20, 'i'),
       {"Ошибка при расшифровке!", parse_failed},
       {}},
      {"shorter than an IV", "abc", {"Ошибка при расшифровке!", parse_failed}, {}},
      {"not JSON", envelope_of("hello, rabbits"), {parse_failed}, {}},
      {"JSON array", envelope_of("[1,2,3]"), {parse_failed}, {}},
      {"JSON string", envelope_of("\"levels\""), {parse_failed}, {}},
      // Loaded, its next save would overflow the stack copying the table.
      {"nested 100,000 deep",
       envelope_of("{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}"),
       {parse_failed},
       {}},
      {"last byte 0",
       raw_envelope(std::string("{\"1\":2}") + std::string(9, '\0')),
       {parse_failed},
       {"Invalid padding"}},
      {"last byte 17",
       raw_envelope("{\"1\":2}" + std::string(9, '\x11')),
       {parse_failed},
       {"Invalid padding"}},
  };
  const json backup_table = played_table();
  for (const Case& c : cases) {
    // The previous row may have left a folder, FIFO or link here, so the place is cleared before
    // save() writes a good pair of files. The good main file is then removed to make room for the
    // damaged one, which leaves the backup as the one intact copy.
    std::filesystem::remove_all(main_file);
    save(backup_table);
    const std::string backup = read_bytes(backup_file);
    std::filesystem::remove(main_file);
    place(main_file, c.main);
    Global g;
    Lines errors;
    Lines expected = c.lines;
    expected.push_back("✅ Game loaded (backup).");
    EXPECT_EQ(load(g, &errors), expected) << c.what;
    EXPECT_EQ(errors, c.errors) << c.what;
    EXPECT_EQ(g.Levels, backup_table) << c.what;
    EXPECT_EQ(read_bytes(backup_file), backup) << c.what;
  }
}

// No main file is ever written in this test, so each row starts with the same "no save file" line
// and what follows depends on the backup alone.
TEST_F(Saves, DamagedBackupLeavesTheDefaults) {
  struct Case {
    const char* what;
    std::string backup;
    Lines lines;
    Lines errors;
  };
  const std::string parse_failed = "⚠️ Failed to parse save file (backup).";
  const std::string not_regular = "Cannot read " + backup_file + ": not a regular file";
  const Case cases[] = {
      {"missing", "", {"🔄 No backup save file found. Using default."}, {}},
      {"a folder", "<dir>", {}, {not_regular}},
      {"a FIFO", "<fifo>", {}, {not_regular}},
      {"a link to /dev/zero", "<zero>", {}, {not_regular}},
      {"IV alone", std::string(16, 'i'), {"Ошибка при расшифровке! (backup)", parse_failed}, {}},
      {"not an object", envelope_of("42"), {parse_failed}, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(backup_file);
    place(backup_file, c.backup);
    Global g;
    // load_game does not fill in defaults itself: when both files fail it leaves Levels as it
    // found them. In the game those are the defaults a new Global starts with.
    g.Levels = json::object();  // so "left alone" is visible
    Lines expected{"🔄 No save file found. Trying backup."};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    Lines errors;
    EXPECT_EQ(load(g, &errors), expected) << c.what;
    EXPECT_EQ(errors, c.errors) << c.what;
    EXPECT_EQ(g.Levels, json::object()) << c.what;
  }
}

TEST_F(Saves, StartUpRemovesTheTemporaryFilesOfInterruptedSaves) {
  save(played_table());
  const std::string main = read_bytes(main_file), backup = read_bytes(backup_file);
  // 999999999 is above the kernel's largest process id: its writer has surely ended.
  write_bytes(main_file + ".tmp-999999999-0", "half a save");
  // The settings file's leftovers are removed as well, even though no settings file exists in this
  // folder.
  write_bytes(folder + "savesettings.json.tmp-999999999-7", "{");
  Global g;
  ConsoleCapture console;
  // ready() does both jobs, clearing the leftovers and loading the progress, so the table is
  // checked as well as the folder.
  SaveManager(g, folder, KEY).ready();
  EXPECT_EQ(g.Levels, played_table());
  EXPECT_EQ(read_bytes(main_file), main);
  EXPECT_EQ(read_bytes(backup_file), backup);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left.push_back(entry.path().filename().string());
  // directory_iterator gives the entries in no particular order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Lines{"savegame.json", "savegame_backup.json"}));
}

TEST_F(Saves, FailedEncryptionKeepsBothOldFiles) {
  save(played_table());
  const std::string main = read_bytes(main_file), backup = read_bytes(backup_file);
  Global g;
  ConsoleCapture console;
  // A key of the wrong length makes the cipher yield nothing.
  SaveManager(g, folder, "not 32 bytes").save_game();
  // The main file and the backup are encrypted separately, so the failure is reported once for
  // each. An empty cipher result must stop the write, or the old progress would be replaced by an
  // empty file.
  EXPECT_EQ(console.lines(), (Lines{"Ошибка при шифровании!", "❌ Failed to save game.",
                                    "Ошибка при шифровании!", "❌ Failed to save game (backup)."}));
  EXPECT_EQ(read_bytes(main_file), main);
  EXPECT_EQ(read_bytes(backup_file), backup);
}

// Blocks one file at a time, to show that the two writes are independent in both directions.
TEST_F(Saves, AFileThatCannotBeWrittenDoesNotStopTheOther) {
  struct Case {
    bool main_blocked;
    Lines lines;
  };
  for (const Case& c : {Case{true, {"❌ Failed to save game.", "✅ Game saved (backup)."}},
                        Case{false, {"✅ Game saved.", "❌ Failed to save game (backup)."}}}) {
    // The first row leaves a folder where the second row expects to write a file, so both places
    // are cleared.
    std::filesystem::remove_all(main_file);
    std::filesystem::remove_all(backup_file);
    const std::string& blocked = c.main_blocked ? main_file : backup_file;
    const std::string& open = c.main_blocked ? backup_file : main_file;
    // A non-empty folder in the file's place cannot be replaced.
    std::filesystem::create_directories(blocked + "/keep");
    Global g;
    ConsoleCapture console;
    SaveManager(g, folder, KEY).save_game();
    EXPECT_EQ(console.lines(), c.lines);
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/keep"));
    // The Global was never loaded or changed, so the file that could be written holds the table it
    // was created with.
    EXPECT_EQ(core_test::reference_decrypt(read_bytes(open), KEY), g.Levels.dump());
  }
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// An empty folder string means there is nowhere to store anything. If it were simply joined with
// the file names, the saves would succeed in the current directory instead of failing.
TEST_F(Saves, NoDataFolderMeansNothingLoadsAndEverySaveFails) {
  Global g;
  ConsoleCapture console;
  SaveManager manager(g, "", KEY);
  manager.load_game();
  manager.load_settings();
  manager.save_game();
  manager.save_settings();
  EXPECT_EQ(
      console.lines(),
      (Lines{"🔄 No save file found. Trying backup.", "🔄 No backup save file found. Using default.",
             "🔄 No save settings file found.", "❌ Failed to save game.",
             "❌ Failed to save game (backup).", "❌ Failed to save settings."}));
  EXPECT_EQ(g.Levels, burrow::default_levels());
}

TEST_F(Saves, SavingADamagedTableWritesItBackComplete) {
  // Five kinds of damage in one table: a missing level, a level of the wrong type, a counter of
  // the wrong type, a missing counter and an unknown key.
  json t = played_table();
  t.erase("12");
  t["13"] = json::array();
  t["lazy_swim"] = "x";
  t.erase("snowman_rabbit");
  t["unknown"] = "kept";
  save(t);
  Global g;
  load(g);
  // The 53 regular entries plus the unknown one: the repair fills gaps but does not drop what it
  // does not recognise.
  EXPECT_EQ(g.Levels.size(), 54u);
  // A missing level and one of the wrong type both come back as a record with all flags false,
  // while damaged counters come back as 0.
  EXPECT_EQ(g.Levels["12"],
            (json{{"access", false}, {"complete", false}, {"gold_complete", false}}));
  EXPECT_EQ(g.Levels["13"],
            (json{{"access", false}, {"complete", false}, {"gold_complete", false}}));
  EXPECT_EQ(g.Levels["lazy_swim"], 0);
  EXPECT_EQ(g.Levels["snowman_rabbit"], 0);
  EXPECT_EQ(g.Levels["unknown"], "kept");
  // An intact record keeps its progress through the repair.
  EXPECT_EQ(g.Levels["2"], played_table()["2"]);
}

// The progress table: the fresh-install table, level numbers, and reading and raising
// entries of a damaged loaded table without ever tripping over it.
#include <gtest/gtest.h>

#include "CODE/core/global.h"
#include "CODE/core/levels.h"

using burrow::Counter;
using burrow::LevelFlag;
using burrow::LevelRecord;
using nlohmann::json;

// The 53 entries are 50 level records and 3 counters, all side by side in one object.
TEST(ProgressTable, DefaultTableHasFiftyRecordsOnlyLevelOneOpenAndZeroCounters) {
  const json t = burrow::default_levels();
  ASSERT_TRUE(t.is_object());
  EXPECT_EQ(t.size(), 53u);
  for (int n = 1; n <= 50; ++n) {
    const json& r = t.at(std::to_string(n));
    EXPECT_EQ(r, (json{{"access", n == 1}, {"complete", false}, {"gold_complete", false}})) << n;
  }
  for (const char* c : {"lazy_swim", "rabbit_commander", "snowman_rabbit"}) {
    EXPECT_TRUE(t.at(c).is_number_integer()) << c;
    EXPECT_EQ(t.at(c), 0) << c;
  }
  // The text form the files need: compact, keys in ascending order of their text.
  const std::string text = t.dump();
  // Keys sort as text, so "10" follows "1" directly and "2" comes later. Searching backwards from
  // position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(text.rfind(R"({"1":{"access":true,"complete":false,"gold_complete":false},"10":)", 0),
            0u);
  // "9" is the last of the number keys in text order, and digits sort before letters, so the
  // counters close the object.
  EXPECT_NE(
      text.find(R"("9":{"access":false,"complete":false,"gold_complete":false},"lazy_swim":0,)"
                R"("rabbit_commander":0,"snowman_rabbit":0})"),
      std::string::npos);
}

TEST(ProgressTable, GlobalStartsWithItsDefaultsInBothBuildForms) {
  for (bool mobile : {true, false}) {
    burrow::Global g(mobile);
    EXPECT_EQ(g.Levels, burrow::default_levels());
    EXPECT_TRUE(g.fullscreen);
    EXPECT_EQ(g.music_volume, 1.0);
    EXPECT_EQ(g.sfx_volume, 1.0);
    EXPECT_EQ(g.difficulty, "hard");
    EXPECT_EQ(g.current_world, 1);
    EXPECT_FALSE(g.intro);
    EXPECT_EQ(g.Mobile_build, mobile);
  }
  // Built without an argument, Global takes its form from the build constant.
  EXPECT_EQ(burrow::Global().Mobile_build, burrow::MOBILE_BUILD);
}

TEST(ProgressTable, LevelNumbersAndDifficulty) {
  struct Case {
    int world, n, number;
  };
  // The worlds hold 15, 12, 12 and 11 levels, numbered straight through: 3-1 is 15 + 12 + 1 = 28.
  // A level past the end of its world gives 0 and does not run on into the next, so 1-16 is not
  // 2-1.
  for (Case c : {Case{1, 1, 1}, Case{1, 15, 15}, Case{2, 1, 16}, Case{2, 12, 27}, Case{3, 1, 28},
                 Case{3, 12, 39}, Case{4, 1, 40}, Case{4, 11, 50}, Case{1, 16, 0}, Case{4, 12, 0},
                 Case{0, 1, 0}, Case{5, 1, 0}, Case{2, 0, 0}}) {
    EXPECT_EQ(burrow::level_number(c.world, c.n), c.number) << c.world << "-" << c.n;
  }
  EXPECT_EQ(burrow::level_key(50), "50");
  EXPECT_EQ(burrow::level_key(51), "");
  EXPECT_EQ(burrow::difficulty_bonus("hard"), 0);
  EXPECT_EQ(burrow::difficulty_bonus("medium"), 1);
  EXPECT_EQ(burrow::difficulty_bonus("easy"), 3);
  // Names match by exact case, and an unknown one earns no bonus, the same as "hard".
  EXPECT_EQ(burrow::difficulty_bonus("EASY"), 0);
  EXPECT_TRUE(burrow::earns_gold("hard"));
  EXPECT_FALSE(burrow::earns_gold("medium"));
}

// A loaded table is taken whole, so anything may be missing or mistyped.
TEST(ProgressTable, DamagedRecordsReadAsDefaultsAndAreMendedWhenWritten) {
  struct Case {
    const char* what;
    json record;  // null: the key is absent
    int number;
    LevelRecord reads;
  };
  const Case cases[] = {
      {"missing record 1", nullptr, 1, {true, false, false}},
      {"missing record 7", nullptr, 7, {false, false, false}},
      {"record is an array", json::array({true, true}), 7, {false, false, false}},
      {"record is a number", 3, 1, {true, false, false}},
      {"flag is a string",
       {{"access", "true"}, {"complete", true}, {"gold_complete", false}},
       7,
       {false, true, false}},
      {"flag is 1", {{"access", 1}, {"complete", true}}, 1, {true, true, false}},
      {"flag missing", {{"complete", true}}, 9, {false, true, false}},
      {"valid record",
       {{"access", true}, {"complete", true}, {"gold_complete", true}},
       9,
       {true, true, true}},
  };
  for (const Case& c : cases) {
    json t = burrow::default_levels();
    const std::string key = std::to_string(c.number);
    // Null marks a row whose key is erased, so these rows test absence and not a stored null.
    if (c.record.is_null()) {
      t.erase(key);
    } else {
      t[key] = c.record;
    }
    // Flags are judged one by one: a bad "access" falls back to its default while a good
    // "complete" beside it is kept. The default for "access" is true for level 1 alone, which is
    // why the number 1 reads as true there and the string "true" reads as false for level 7.
    EXPECT_EQ(burrow::read_record(t, c.number), c.reads) << c.what;

    burrow::set_flag(t, c.number, LevelFlag::complete);
    // Writing one flag must not alter how the others read, even when the whole record had to be
    // rebuilt.
    LevelRecord expected = c.reads;
    expected.complete = true;
    EXPECT_EQ(burrow::read_record(t, c.number), expected) << c.what;
    ASSERT_TRUE(t[key].is_object()) << c.what;
    // Only "complete" was set, but all three flags must now be stored as real booleans.
    for (const char* f : {"access", "complete", "gold_complete"})
      EXPECT_TRUE(t[key][f].is_boolean()) << c.what << f;
  }
}

TEST(ProgressTable, FlagsOutsideTheChainChangeNothing) {
  json t = burrow::default_levels();
  burrow::set_flag(t, 51, LevelFlag::access);  // level 50's win opens no further level
  burrow::set_flag(t, 0, LevelFlag::access);
  EXPECT_EQ(t, burrow::default_levels());
  // A number outside 1 to 50 reads as a closed, unfinished level.
  EXPECT_EQ(burrow::read_record(t, 51), LevelRecord{});
}

TEST(ProgressTable, CountersReadAsZeroUnlessWholeNumbersAndRaiseByOne) {
  struct Case {
    const char* what;
    json value;  // null: the key is absent
    std::int64_t reads;
  };
  const Case cases[] = {
      {"absent", nullptr, 0},
      {"integer", 41, 41},
      {"whole float", 7.0, 7},
      {"fraction", 2.5, 0},
      {"string", "12", 0},
      {"boolean", true, 0},
      {"object", json::object(), 0},
      {"too large", 1e300, 0},
      {"unsigned past int64", 18446744073709551615u, 0},
  };
  for (const Case& c : cases) {
    json t = burrow::default_levels();
    if (c.value.is_null()) {
      t.erase("rabbit_commander");
    } else {
      t["rabbit_commander"] = c.value;
    }
    // A float counts only when it is whole and fits: 7.0 reads as 7, but 2.5 reads as 0 and is not
    // cut down to 2.
    EXPECT_EQ(burrow::read_counter(t, Counter::rabbit_commander), c.reads) << c.what;
    // Raising starts from the value as read, so the string "12" becomes 1, not 13, and the integer
    // 41 becomes 42.
    EXPECT_EQ(burrow::raise_counter(t, Counter::rabbit_commander), c.reads + 1) << c.what;
    // The entry is stored as an integer whatever it held before; 7.0 turns into the integer 8.
    EXPECT_TRUE(t["rabbit_commander"].is_number_integer()) << c.what;
    EXPECT_EQ(burrow::read_counter(t, Counter::rabbit_commander), c.reads + 1) << c.what;
    EXPECT_EQ(burrow::read_counter(t, Counter::lazy_swim), 0) << c.what;
  }
  json t = burrow::default_levels();
  // At the largest value the counter stays put, since adding one would overflow a signed integer.
  t["snowman_rabbit"] = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(burrow::raise_counter(t, Counter::snowman_rabbit),
            std::numeric_limits<std::int64_t>::max());
}

TEST(ProgressTable, RepairFillsGapsAndKeepsEverythingElse) {
  json t = burrow::default_levels();
  t.erase("12");
  t["13"] = "broken";
  // A record that is partly good: its valid flag and the unknown "note" must survive while the two
  // missing flags are filled in.
  t["14"] = {{"access", true}, {"note", "kept"}};
  t["lazy_swim"] = "many";
  t.erase("snowman_rabbit");
  t["rabbit_commander"] = 5.0;
  t["extra"] = {1, 2, 3};
  const json r = burrow::repaired_levels(t);
  EXPECT_EQ(r["12"], (json{{"access", false}, {"complete", false}, {"gold_complete", false}}));
  EXPECT_EQ(r["13"], (json{{"access", false}, {"complete", false}, {"gold_complete", false}}));
  EXPECT_EQ(
      r["14"],
      (json{{"access", true}, {"complete", false}, {"gold_complete", false}, {"note", "kept"}}));
  EXPECT_EQ(r["lazy_swim"], 0);
  EXPECT_EQ(r["snowman_rabbit"], 0);
  // The JSON library compares numbers by value, so 5 and 5.0 are equal here and this check does
  // not fix the stored type.
  EXPECT_EQ(r["rabbit_commander"], 5.0);
  EXPECT_EQ(r["extra"], (json{1, 2, 3}));
  // Anything but an object has nothing to keep and gives the default table; an intact table comes
  // back unchanged.
  EXPECT_EQ(burrow::repaired_levels(json::array()), burrow::default_levels());
  EXPECT_EQ(burrow::repaired_levels(burrow::default_levels()), burrow::default_levels());
}

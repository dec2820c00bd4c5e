#pragma once
// The progress table `Levels`: keys "1" to "50" hold level records, and three achievement
// counters sit beside them. A loaded table is kept whole, so it may lack a key or hold a
// value of the wrong JSON type; the readers and writers here treat any such entry as its
// default, so no step of the game can trip over a damaged table.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "CODE/rules/level_data.h"

namespace burrow {

inline constexpr int LEVEL_COUNT = rules::LEVEL_COUNT;

// The three flags of a level record, by their table names.
enum class LevelFlag { access, complete, gold_complete };
// The achievement counters, by their table names.
enum class Counter { lazy_swim, rabbit_commander, snowman_rabbit };

const char* flag_name(LevelFlag flag);
const char* counter_name(Counter counter);

struct LevelRecord {
  bool access = false;
  bool complete = false;
  bool gold_complete = false;
  bool operator==(const LevelRecord&) const = default;
};

// "1" to "50"; empty for a number outside the chain.
std::string level_key(int number);
// World 1 level N is N, world 2 is 15 + N, world 3 is 27 + N, world 4 is 39 + N;
// 0 for a level that does not exist.
int level_number(int world, int n);

// The fresh-install table: only level 1 open, counters at 0.
nlohmann::json default_levels();

// Whether the table holds an entry for the level at all, whatever its type.
bool has_record(const nlohmann::json& levels, int number);
// A record as the game sees it, the map's portals as the level services: a missing or mistyped
// record or flag reads as its default (all false, except that level 1 is open).
LevelRecord read_record(const nlohmann::json& levels, int number);
// Sets one flag of a level's record true, first mending a missing or mistyped record.
// Numbers outside 1..50 change nothing (the last level's win opens no further level).
void set_flag(nlohmann::json& levels, int number, LevelFlag flag);

// A counter as the game sees it: missing, mistyped or not a whole number reads as 0.
std::int64_t read_counter(const nlohmann::json& levels, Counter counter);
// Adds one and returns the new value (never lowers, never wraps).
std::int64_t raise_counter(nlohmann::json& levels, Counter counter);

// The table with every missing or mistyped record, flag and counter filled with its
// default; everything else is kept as it is. Saving writes this form.
nlohmann::json repaired_levels(const nlohmann::json& levels);

}  // namespace burrow

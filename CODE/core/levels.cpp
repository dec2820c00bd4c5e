/*
 * Reads and writes the progress table while tolerating missing or mistyped entries. Reads go
 * through find_entry and fall back to defaults without changing the table; writes first make the
 * table an object, and set_flag also mends the record it touches. default_flag is the single
 * source of flag defaults, so fresh tables, reads and repairs agree.
 */
#include "CODE/core/levels.h"

#include <cmath>
#include <limits>

namespace burrow {

namespace {

using nlohmann::json;

constexpr LevelFlag ALL_FLAGS[] = {LevelFlag::access, LevelFlag::complete,
                                   LevelFlag::gold_complete};
constexpr Counter ALL_COUNTERS[] = {Counter::lazy_swim, Counter::rabbit_commander,
                                    Counter::snowman_rabbit};

bool default_flag(int number, LevelFlag flag) { return number == 1 && flag == LevelFlag::access; }

bool read_flag(const json& record, int number, LevelFlag flag) {
  if (record.is_object()) {
    auto it = record.find(flag_name(flag));
    if (it != record.end() && it->is_boolean()) return it->get<bool>();
  }
  return default_flag(number, flag);
}

// Null means the key is absent or the table is not an object. An entry of the wrong type is still
// returned, for the caller to check; the pointer refers into `levels`.
const json* find_entry(const json& levels, const std::string& key) {
  if (!levels.is_object()) return nullptr;
  auto it = levels.find(key);
  return it == levels.end() ? nullptr : &*it;
}

// Gives a record every flag, each missing or mistyped one at its default; other keys stay.
void mend_record(json& record, int number) {
  if (!record.is_object()) record = json::object();
  for (LevelFlag f : ALL_FLAGS) {
    auto it = record.find(flag_name(f));
    if (it == record.end() || !it->is_boolean()) record[flag_name(f)] = default_flag(number, f);
  }
}

// A whole number held as a JSON integer or as a float without a fraction (3 or 3.0).
bool whole_number(const json& value, std::int64_t& out) {
  if (value.is_number_integer()) {
    // An unsigned value above the int64 maximum does not fit the result, so it is refused and the
    // counter reads as 0.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return false;
    out = value.get<std::int64_t>();
    return true;
  }
  if (value.is_number_float()) {
    // The checks come before the cast, since converting NaN, infinity or an out-of-range double to
    // an integer is undefined. 3.0 gives 3; 3.5 is refused.
    const double d = value.get<double>();
    // 2^63 is the first double past the range of int64.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9.2233720368547758e18 ||
        d >= 9.2233720368547758e18)
      return false;
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

// A table to write into: anything but an object becomes the default table.
void ensure_object(json& levels) {
  if (!levels.is_object()) levels = default_levels();
}

}  // namespace

const char* flag_name(LevelFlag flag) {
  switch (flag) {
    case LevelFlag::access:
      return "access";
    case LevelFlag::complete:
      return "complete";
    case LevelFlag::gold_complete:
      return "gold_complete";
  }
  return "";
}

const char* counter_name(Counter counter) {
  switch (counter) {
    case Counter::lazy_swim:
      return "lazy_swim";
    case Counter::rabbit_commander:
      return "rabbit_commander";
    case Counter::snowman_rabbit:
      return "snowman_rabbit";
  }
  return "";
}

std::string level_key(int number) {
  if (number < 1 || number > LEVEL_COUNT) return {};
  return std::to_string(number);
}

int level_number(int world, int n) {
  // FIRST holds how many levels come before each world, index 0 being unused: world 3, level 2
  // gives 27 + 2 = 29. Each entry is the previous one plus that world's COUNT (27 + 12 = 39), so
  // the two tables must change together.
  static constexpr int FIRST[] = {0, 0, 15, 27, 39};
  static constexpr int COUNT[] = {0, 15, 12, 12, 11};
  if (world < 1 || world > 4 || n < 1 || n > COUNT[world]) return 0;
  return FIRST[world] + n;
}

json default_levels() {
  json levels = json::object();
  for (int n = 1; n <= LEVEL_COUNT; ++n) {
    // operator[] inserts a null entry, which mend_record then replaces with a full record.
    mend_record(levels[level_key(n)], n);
  }
  for (Counter c : ALL_COUNTERS) levels[counter_name(c)] = 0;
  return levels;
}

bool has_record(const json& levels, int number) {
  return find_entry(levels, level_key(number)) != nullptr;
}

LevelRecord read_record(const json& levels, int number) {
  const json* record = find_entry(levels, level_key(number));
  // A default-constructed json is null, not an object, so read_flag falls through to the defaults.
  const json none;
  const json& r = record ? *record : none;
  return {read_flag(r, number, LevelFlag::access), read_flag(r, number, LevelFlag::complete),
          read_flag(r, number, LevelFlag::gold_complete)};
}

void set_flag(json& levels, int number, LevelFlag flag) {
  const std::string key = level_key(number);
  // Must come before ensure_object, so that an out-of-range number does not even replace a damaged
  // table.
  if (key.empty()) return;
  ensure_object(levels);
  json& record = levels[key];
  mend_record(record, number);
  record[flag_name(flag)] = true;
}

std::int64_t read_counter(const json& levels, Counter counter) {
  const json* value = find_entry(levels, counter_name(counter));
  std::int64_t out = 0;
  if (value && whole_number(*value, out)) return out;
  return 0;
}

std::int64_t raise_counter(json& levels, Counter counter) {
  std::int64_t value = read_counter(levels, counter);
  // At the int64 maximum the counter stays put, since signed overflow is undefined.
  if (value < std::numeric_limits<std::int64_t>::max()) ++value;
  ensure_object(levels);
  levels[counter_name(counter)] = value;
  return value;
}

json repaired_levels(const json& levels) {
  // Works on a copy, so the caller's table is untouched. A counter stored as 3.0 stays a float,
  // since only values whole_number refuses are reset.
  json out = levels.is_object() ? levels : default_levels();
  for (int n = 1; n <= LEVEL_COUNT; ++n) mend_record(out[level_key(n)], n);
  for (Counter c : ALL_COUNTERS) {
    std::int64_t value = 0;
    auto it = out.find(counter_name(c));
    if (it == out.end() || !whole_number(*it, value)) out[counter_name(c)] = 0;
  }
  return out;
}

}  // namespace burrow

/*
 * Reduces a level's entry in the progress table to three booleans, testing each JSON type before
 * reading it.
 */
#include "CODE/world_map/map_record.h"

namespace burrow {

namespace {

bool flag(const nlohmann::json& record, const char* field) {
  if (!record.is_object()) return false;
  auto it = record.find(field);
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

bool has_map_record(const nlohmann::json& levels, const std::string& key) {
  return levels.is_object() && levels.contains(key);
}

LevelRecord read_map_record(const nlohmann::json& levels, const std::string& key) {
  // This test must come first: at() throws when the key is absent or the table is no object.
  if (!has_map_record(levels, key)) return {};
  const nlohmann::json& record = levels.at(key);
  return LevelRecord{flag(record, "access"), flag(record, "complete"), flag(record, "gold_complete")};
}

}  // namespace burrow

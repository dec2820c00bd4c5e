#pragma once
// Reading the progress table as the map does. The table comes from the progress file whole
// and unchecked, so a record may be missing, lack a field or hold a value of another JSON
// type: such a field reads as false, and nothing about it can open a level or stop the map.
#include <nlohmann/json.hpp>
#include <string>

#include "CODE/core/levels.h"

namespace burrow {

// Whether the table has an entry under `key` at all (an absent key leaves its portal as the
// scene made it, uncounted).
bool has_map_record(const nlohmann::json& levels, const std::string& key);
// The record under `key`; each flag is true only when it is present as JSON true.
LevelRecord read_map_record(const nlohmann::json& levels, const std::string& key);

}  // namespace burrow

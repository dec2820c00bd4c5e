#pragma once
// Reads a level file (SCENES/level_W_N.json) into LevelData and checks it.
// Never throws: a bad file gives an error naming the file, the field and
// what is wrong.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "CODE/rules/level_data.h"

namespace burrow::rules {

struct LoadError {
    std::string file;
    std::string field;
    std::string message;
    std::string text() const;  // "SCENES/level_1_3.json: Rabbit_2_coords: cell (30, 2) is off the board"
};

struct LoadResult {
    std::optional<LevelData> level;
    std::optional<LoadError> error;
    explicit operator bool() const { return level.has_value(); }
};

LoadResult load_level(const std::string& path);
// `path` names the source in errors and is stored in the data.
LoadResult parse_level(const nlohmann::json& doc, const std::string& path);
LoadResult parse_level_text(const std::string& text, const std::string& path);

// Writes the data back as a level file document (used by the solver's --write
// and the layout search).
nlohmann::ordered_json level_to_json(const LevelData& level);

// The scene path of a level file: "SCENES/level_1_3.json" -> "SCENES/level_1_3".
std::string scene_path_of(const std::string& file_path);

}  // namespace burrow::rules

namespace burrow::rules {
// Pretty text of a level document: short arrays and objects on one line.
std::string format_level_json(const nlohmann::ordered_json& doc);
}  // namespace burrow::rules

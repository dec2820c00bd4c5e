#pragma once
// Parsing JSON text that comes from a file. Every file the game reads (progress, settings,
// levels, data files) goes through here, so one depth limit holds for all of them: a value
// nested thousands deep parses, but copying or writing it out recurses once per level and
// overflows the stack. Its own library (`burrow_json`, no SDL), so the board rules' level
// loader uses it too.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Far above any file of ours (a level file nests 4 deep, an animation file 7).
inline constexpr int MAX_JSON_DEPTH = 64;

// Whether no array or object in `text` is nested deeper than `max_depth` (the top-level
// value is depth 1). Brackets inside strings do not count. For valid JSON this is the
// parser's own depth; invalid text fails the parse anyway.
bool json_depth_within(std::string_view text, int max_depth = MAX_JSON_DEPTH);

// The value, or a discarded value (`is_discarded()`) with `problem` set ("not valid JSON",
// "nested deeper than 64 levels"). A NUL byte, which the parser would take for the end of
// the text, makes it invalid. Never throws.
nlohmann::json parse_json_text(std::string_view text, std::string* problem = nullptr);
// The same, keeping the keys in file order (for tools that write a file back).
nlohmann::ordered_json parse_ordered_json_text(std::string_view text,
                                               std::string* problem = nullptr);

}  // namespace engine

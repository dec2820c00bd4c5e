#pragma once
// Parses the text of a save or settings file: a JSON object, or nothing. Never throws.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace burrow {

// Text that `engine::parse_json_text` refuses (not valid JSON through to its end, a NUL
// byte, nesting past the depth limit) or whose value is not an object: nothing.
std::optional<nlohmann::json> parse_json_object(std::string_view text);

}  // namespace burrow

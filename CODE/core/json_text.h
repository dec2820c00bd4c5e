#pragma once
// Parses the text of a save or settings file: a JSON object, or nothing. Never throws.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace burrow {

// Text that is not valid JSON through to its end (a NUL byte included, which the parser
// would otherwise take for the end of the text) or whose value is not an object: nothing.
std::optional<nlohmann::json> parse_json_object(std::string_view text);

}  // namespace burrow

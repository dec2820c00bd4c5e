/*
 * Accepts parsed text only when its value is an object; arrays, numbers and other values yield
 * nothing.
 */
#include "CODE/core/json_text.h"

#include "engine/json_text.h"

namespace burrow {

std::optional<nlohmann::json> parse_json_object(std::string_view text) {
  nlohmann::json value = engine::parse_json_text(text);
  if (value.is_object()) return value;
  return std::nullopt;
}

}  // namespace burrow

#include "CODE/core/json_text.h"

namespace burrow {

std::optional<nlohmann::json> parse_json_object(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  try {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_discarded() && value.is_object()) return value;
  } catch (const nlohmann::json::exception&) {
    // Treated like any other text that does not parse.
  }
  return std::nullopt;
}

}  // namespace burrow

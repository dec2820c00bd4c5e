/*
 * Parses JSON text without letting parse errors escape as exceptions. Both entry points share one
 * template, which rejects NUL bytes and excessive nesting before the parser runs and reports
 * failure as a discarded value.
 */
#include "engine/json_text.h"

namespace engine {

namespace {

template <class Json>
Json refuse(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  // Discarded differs from JSON null, so the valid text `null` is not mistaken for a failure.
  return Json(Json::value_t::discarded);
}

}  // namespace

bool json_depth_within(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  // Brackets inside strings do not count: `["[["]` has depth 1. Tracking escapes keeps `\"` from
  // ending a string early.
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

namespace {

template <class Json>
Json parse_checked(std::string_view text, std::string* problem) {
  // The parser takes a NUL byte as the end of input and would silently ignore what follows.
  if (text.find('\0') != std::string_view::npos) return refuse<Json>(problem, "not valid JSON");
  if (!json_depth_within(text)) {
    return refuse<Json>(problem,
                        "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
  }
  try {
    Json value = Json::parse(text, nullptr, false);
    if (!value.is_discarded()) return value;
  } catch (const nlohmann::json::exception&) {
    // Treated like any other text that does not parse.
  }
  return refuse<Json>(problem, "not valid JSON");
}

}  // namespace

nlohmann::json parse_json_text(std::string_view text, std::string* problem) {
  return parse_checked<nlohmann::json>(text, problem);
}

nlohmann::ordered_json parse_ordered_json_text(std::string_view text, std::string* problem) {
  return parse_checked<nlohmann::ordered_json>(text, problem);
}

}  // namespace engine

// The depth limit every file's JSON goes through: brackets inside strings do not count,
// the limit itself is accepted and one more level is refused with its reason.
#include "engine/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds depth opening brackets, then inner, then as many closing ones: nested(2, "x") is [[x]].
std::string nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonText, DepthCountsOnlyBracketsOutsideStrings) {
  struct Case {
    const char* what;
    std::string text;
    bool within;
  };
  const int limit = engine::MAX_JSON_DEPTH;
  // The object around a nested text is a level of its own, so limit - 1 arrays inside it reach the
  // limit exactly and limit arrays go one past it. The 500 brackets in strings would be far too
  // deep if they were counted.
  const Case cases[] = {
      {"at the limit", nested(limit), true},
      {"one past the limit", nested(limit + 1), false},
      {"objects and arrays mixed", "{\"a\":" + nested(limit - 1) + "}", true},
      {"objects and arrays mixed, one past", "{\"a\":" + nested(limit) + "}", false},
      {"brackets inside a string", "{\"a\":\"" + std::string(500, '[') + "\"}", true},
      {"an escaped quote does not end the string", "[\"\\\"" + std::string(500, '{') + "\"]", true},
      {"an escaped backslash does end it", "[\"\\\\\"," + nested(limit) + "]", false},
      {"side by side is not deeper", nested(limit) + nested(limit), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::json_depth_within(c.text), c.within) << c.what;
    std::string problem;
    const nlohmann::json value = engine::parse_json_text(c.text, &problem);
    // Within the depth does not mean valid: two arrays side by side pass the depth check but are
    // not one JSON value. So the parse result is checked only for texts that are too deep.
    if (c.within) continue;
    EXPECT_TRUE(value.is_discarded()) << c.what;
    EXPECT_EQ(problem, "nested deeper than 64 levels") << c.what;
    // The ordered parser is called without a problem text here, and has to apply the same limit.
    EXPECT_TRUE(engine::parse_ordered_json_text(c.text).is_discarded()) << c.what;
  }
}

TEST(JsonText, InvalidTextAndNulBytesAreRefused) {
  // The length of 9 is 7 characters of valid JSON, the NUL and one brace. A parser that stopped at
  // the NUL would accept this text.
  for (const std::string& text : {std::string("{\"a\": "), std::string("{\"a\":1}\0{", 9),
                                  std::string("{\"a\":1} trailing")}) {
    std::string problem;
    EXPECT_TRUE(engine::parse_json_text(text, &problem).is_discarded()) << text;
    EXPECT_EQ(problem, "not valid JSON");
  }
  EXPECT_EQ(engine::parse_json_text(R"({"a": [1, {"b": "]]"}]})")["a"][1]["b"], "]]");
  // The ordered form keeps the order of the file, so "z" comes first; the default nlohmann object
  // sorts its keys and would begin with "a".
  EXPECT_EQ(engine::parse_ordered_json_text(R"({"z": 1, "a": 2})").begin().key(), "z");
}

}  // namespace

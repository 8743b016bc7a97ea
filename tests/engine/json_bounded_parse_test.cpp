#include "engine/json/bounded_parse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using hs::json::parseBounded;
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The reader builds its own tree from the parser's events; whatever it is given, it must
// give what the library's own tree builder gives, key order and number kinds included.
TEST(BoundedParse, GivesTheSameValueAsTheLibrarysParser) {
  const char* texts[] = {
      R"({"objects": [{"name": "Road 1", "position": [-537.772, -0.5, 1901.401], "tag": "Ground"}]})",
      R"({"z": 1, "a": 2, "m": {"y": [], "b": {}}})",                         // order as written
      R"({"k": 1, "other": true, "k": [2, 3]})",                                // a repeated key
      R"([18446744073709551615, -9223372036854775808, 0, -0.0, 1e300, 2.5E-3])",  // number kinds
      R"(["caf\u00e9 \ud83d\ude97", "tab\tand \"quotes\"", "", null, false])",
      R"("just a string")",
      R"(  42  )",
      R"([[], {}, [[{}]], {"a": {"b": []}}])",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto parsed = parseBounded(text);
    ASSERT_TRUE(parsed.value) << parsed.error;
    const Json expected = Json::parse(text);
    EXPECT_EQ(parsed.value->dump(), expected.dump());
    EXPECT_EQ(*parsed.value, expected);
  }
}

TEST(BoundedParse, RefusesOnlyWhatOpensBeyondTheLimit) {
  struct Case {
    const char* text;
    int limit;
    bool accepted;
  };
  const Case cases[] = {
      {"[[[]]]", 3, true},
      {"[[[[]]]]", 3, false},
      {R"({"a": {"b": {}}})", 3, true},
      {R"({"a": {"b": {"c": []}}})", 3, false},
      {R"([1, [2], {"x": [3]}, 4])", 3, true},  // siblings do not add up
      {"7", 0, true},                           // a plain value opens nothing
      {"[]", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseBounded(c.text, c.limit);
    EXPECT_EQ(parsed.value.has_value(), c.accepted) << parsed.error;
    if (!c.accepted) {
      EXPECT_EQ(parsed.error, "nested deeper than " + std::to_string(c.limit) + " levels");
    }
  }
}

TEST(BoundedParse, TheDefaultLimitTakesAFileAsDeepAsItAllows) {
  const int depth = hs::json::kMaxNesting;
  EXPECT_TRUE(parseBounded(std::string(depth, '[') + std::string(depth, ']')).value);
  EXPECT_FALSE(parseBounded(std::string(depth + 1, '[') + std::string(depth + 1, ']')).value);
}

TEST(BoundedParse, MalformedTextIsAnErrorNotAnException) {
  const char* texts[] = {"", "{", "[1,]", R"({"a" 1})", "1 2", R"("unterminated)", "[1] x", "nul"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto parsed = parseBounded(text);
    EXPECT_FALSE(parsed.value);
    EXPECT_THAT(parsed.error, StartsWith("not valid JSON: "));
  }
}

TEST(BoundedParse, TheMessageStaysOneShortLineWhenTheFaultIsALongString) {
  const auto parsed = parseBounded("[\"" + std::string(5000, 'x'));
  ASSERT_FALSE(parsed.value);
  EXPECT_LE(parsed.error.size(), 160u);
  EXPECT_THAT(parsed.error, HasSubstr("..."));
}

}  // namespace

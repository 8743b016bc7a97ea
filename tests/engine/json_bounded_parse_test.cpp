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
  const std::string texts[] = {
      R"({"objects": [{"name": "Road 1", "position": [-537.772, -0.5, 1901.401], "tag": "Ground"}]})",
      R"({"z": 1, "a": 2, "m": {"y": [], "b": {}}})",                         // order as written
      R"({"k": 1, "other": true, "k": [2, 3]})",                                // a repeated key
      R"([18446744073709551615, -9223372036854775808, 0, -0.0, 1e300, 2.5E-3])",  // number kinds
      R"(["caf\u00e9 \ud83d\ude97", "tab\tand \"quotes\"", "", null, false])",
      R"("just a string")",
      R"(  42  )",
      R"([[], {}, [[{}]], {"a": {"b": []}}])",
      R"([-0, 0, -1, 9223372036854775807, 18446744073709551616, -9223372036854775809])",  // edges of the kinds
      R"([1E2, 1e+2, 1e-2, 0.1, 123456789012345678901234567890, 1e-400, 4.9e-324, 2.2250738585072011e-308])",
      R"(["\u0000", "\/\b\f\n\r", "\u00E9\u20ac", "ünïcödé €", "\ud834\udd1e"])",
      "\xEF\xBB\xBF{\"bom\": 1}",  // a byte-order mark before the value
      " \t\r\n[ 1 ,\t2 ]\n",
      std::string("{\"cut\": true}\n\0\0 anything", 24),  // the text ends at a NUL byte
  };
  for (const std::string& text : texts) {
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
  const std::string texts[] = {
      "", "{", "[1,]", R"({"a" 1})", "1 2", R"("unterminated)", "[1] x", "nul", "01", "1.", ".5", "-", "+1",
      "1e", "1e+", "[1 2]", R"({"a":1,})", R"({a: 1})", "/* no */ 1", "\xEF\xBB",
      "\"tab\there\"", R"("\x")", R"("\u12")", R"("\ud800")", R"("\udc00x")", R"("\ud800\u0041")",  // escapes
      "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"",  // broken UTF-8
      "1e400", "[-1e400]", std::string("[1,\0]", 5),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_THROW(Json::parse(text), Json::exception);  // a case the library refuses too
    const auto parsed = parseBounded(text);
    EXPECT_FALSE(parsed.value);
    EXPECT_THAT(parsed.error, StartsWith("not valid JSON: "));
  }
}

TEST(BoundedParse, TheMessageSaysWhereTheFaultIs) {
  const auto parsed = parseBounded("{\n  \"a\": [1, 2,\n  ]\n}");
  ASSERT_FALSE(parsed.value);
  EXPECT_THAT(parsed.error, HasSubstr("line 3, column 3"));
}

}  // namespace

/*
 * Checks the limits and the text form of stored values without a database. Table entries go
 * through decodeStoredValue, which either yields a value or fills in a problem text; accepted
 * values are encoded again and compared with plain JSON output. A separate test goes the other
 * way, encoding awkward values first and then decoding the result.
 */
#include "platform/store/stored_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lockroom {
namespace {

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct TextCase {
  const char* name;
  std::string text;
  bool accepted;
  const char* problem;  // part of the reason when refused
};

// The limits are tested from both sides. LongestAllowed has the limit minus 2 letters plus two
// quotes, exactly the limit; OneByteTooLong has one letter more. The deepest allowed nesting is
// 64, so one more reports 65. Brackets inside a text are not levels, even after an escaped quote.
const TextCase kTexts[] = {
    {"DeepestAllowed", nested(kMaxStoredValueDepth), true, ""},
    {"OneLevelTooDeep", nested(kMaxStoredValueDepth + 1), false, "65 levels deep"},
    {"ObjectsCountAsLevels",
     std::string(kMaxStoredValueDepth, '[') + "{\"a\": 1}" + std::string(kMaxStoredValueDepth, ']'),
     false, "levels deep"},
    {"BracketsInsideATextDoNotCount", "[\"" + std::string(200, '[') + "\"]", true, ""},
    {"EscapedQuoteDoesNotEndTheText", "[\"\\\"" + std::string(200, '[') + "\"]", true, ""},
    {"LongestAllowed", "\"" + std::string(kMaxStoredValueBytes - 2, 'a') + "\"", true, ""},
    {"OneByteTooLong", "\"" + std::string(kMaxStoredValueBytes - 1, 'a') + "\"", false,
     "over the limit"},
    {"Truncated", "[[1, 2], [3", false, "not valid JSON"},
    {"TrailingGarbage", "[1] x", false, "not valid JSON"},
    {"Empty", "", false, "not valid JSON"},
    {"BadUtf8", "\"\xc3\x28\"", false, "not valid JSON"},
};

class StoredText : public testing::TestWithParam<TextCase> {};

TEST_P(StoredText, IsAcceptedOnlyWithinTheLimits) {
  const TextCase& entry = GetParam();
  std::string problem;
  const auto value = decodeStoredValue(entry.text, problem);
  EXPECT_EQ(value.has_value(), entry.accepted) << problem;
  if (entry.accepted) {
    EXPECT_EQ(encodeStoredValue(*value), StoreValue::parse(entry.text).dump());
  } else {
    EXPECT_NE(problem.find(entry.problem), std::string::npos) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredText, testing::ValuesIn(kTexts),
                         [](const auto& param) { return std::string(param.param.name); });

// Bytes that are not UTF-8 and numbers that JSON cannot express must still be saved in a readable
// form, even though the value changes.
TEST(StoredValueEncoding, NeverFailsAndAlwaysDecodes) {
  const StoreValue values[] = {
      StoreValue::array({1, "caf\xc3\xa9", "bad \xff byte"}),
      StoreValue::array({std::nan(""), INFINITY, -0.5}),
  };
  for (const auto& value : values) {
    std::string text;
    ASSERT_NO_THROW(text = encodeStoredValue(value));
    std::string problem;
    EXPECT_TRUE(decodeStoredValue(text, problem).has_value()) << text << ": " << problem;
  }
  // The lone byte ff becomes the replacement character, ef bf bd in UTF-8, while the valid é is
  // kept. NaN and infinity become null.
  EXPECT_EQ(encodeStoredValue(values[0]), "[1,\"caf\xc3\xa9\",\"bad \xef\xbf\xbd byte\"]");
  EXPECT_EQ(encodeStoredValue(values[1]), "[null,null,-0.5]");
}

}  // namespace
}  // namespace lockroom

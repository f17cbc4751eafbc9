// Whole numbers from text without exceptions: anything but exactly a number in range is none.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/parse_number.h"

namespace lockroom {
namespace {

// The expected value is a long long, wider than the parsed int, and none stands for refused text.
struct NumberCase {
  std::string text;
  int base;
  std::optional<long long> value;
};

// 2147483647 is the largest 32-bit int and is taken; 2147483648, one more, must give none rather
// than wrap.
TEST(ParseWhole, TakesExactlyANumberThatFitsAndNothingElse) {
  const std::vector<NumberCase> cases = {
      {"12", 10, 12},          {"0", 10, 0},         {"-3", 10, -3},       {"2147483647", 10, 2147483647},
      {"ff", 16, 255},         {"FF8800", 16, 0xFF8800},
      {"", 10, std::nullopt},  {"x", 10, std::nullopt}, {"1x", 10, std::nullopt}, {" 1", 10, std::nullopt},
      {"1 ", 10, std::nullopt}, {"+1", 10, std::nullopt}, {"2147483648", 10, std::nullopt},
      {"99999999999999999999", 10, std::nullopt}, {"1.5", 10, std::nullopt}, {"g", 16, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" base " + std::to_string(c.base));
    const auto parsed = parseWhole<int>(c.text, c.base);
    // An assertion that ends the test here guarantees both sides hold a value before they are
    // dereferenced below.
    ASSERT_EQ(parsed.has_value(), c.value.has_value());
    if (parsed) {
      EXPECT_EQ(*parsed, *c.value);
    }
  }
  // For an unsigned type a minus sign is refused, not wrapped to 4294967295. That same number is
  // accepted when written as ffffffff, though it would overflow int.
  EXPECT_EQ(parseWhole<std::uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(parseWhole<std::uint32_t>("ffffffff", 16), 0xffffffffu);
}

}  // namespace
}  // namespace lockroom

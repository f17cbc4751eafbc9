// Numbers from text without exceptions: anything but exactly a number in range is none.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/runtime/parse_number.h"

namespace lockroom {
namespace {

// An empty value means the text must be refused. long long is wider than the int parsed below, so
// an expectation is not itself cut to int.
struct NumberCase {
  std::string text;
  int base;
  std::optional<long long> value;
};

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
    // The int sets the range: "2147483647" is taken, while "2147483648", one more, gives none
    // although each character is a digit.
    const auto parsed = parseWhole<int>(c.text, c.base);
    // Must be an ASSERT: if only the parse gave a number, the comparison below would read an empty
    // optional.
    ASSERT_EQ(parsed.has_value(), c.value.has_value());
    if (parsed) {
      EXPECT_EQ(*parsed, *c.value);
    }
  }
  // A minus sign is refused for an unsigned type, not wrapped round to 4294967295.
  EXPECT_EQ(parseWhole<std::uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(parseWhole<std::uint32_t>("ffffffff", 16), 0xffffffffu);
}

struct DecimalCase {
  std::string text;
  std::optional<double> value;
};

// Shared by both decimal tests, so the same texts must give the same results under either locale.
const std::vector<DecimalCase> kDecimalCases = {
    {"12", 12},
    {"-3", -3},
    {"0", 0},
    {"0.5", 0.5},
    {".5", 0.5},
    {"5.", 5},
    {"-0.25", -0.25},
    {"1e3", 1000},
    {"2.5E-2", 0.025},
    {"1e+2", 100},
    {"0.1", 0.1},  // the nearest double, as the compiler reads it
    {"1280.333", 1280.333},
    {"1e308", 1e308},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"-.", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1,5", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"e3", std::nullopt},
    {"0x10", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1..2", std::nullopt},
    {"1e400", std::nullopt},
    {"-1e400", std::nullopt},
};

void expectDecimalCases() {
  for (const auto& c : kDecimalCases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    // Compares whole optionals: both empty, or both holding exactly equal doubles, with no
    // tolerance.
    EXPECT_EQ(parseDecimal(c.text), c.value);
  }
}

TEST(ParseDecimal, TakesExactlyAFiniteDecimalNumberAndNothingElse) { expectDecimalCases(); }

// A library the game links may set the locale; a German one writes the point as a comma.
TEST(ParseDecimal, ReadsThePointWhateverTheLocale) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("lockroom-locale-" + std::to_string(::getpid()));
  const std::string make = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  std::filesystem::create_directories(folder);
  const bool made = std::system(make.c_str()) == 0;
  ::setenv("LOCPATH", folder.c_str(), 1);
  // setlocale looks in LOCPATH during this call, so the variable is needed only around it. A null
  // result means the locale was not changed.
  const bool set = made && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  ::unsetenv("LOCPATH");
  // Comes before the skip, so the folder goes whether or not the locale could be made.
  std::filesystem::remove_all(folder);
  if (!set) GTEST_SKIP() << "no German locale could be made here (localedef, the locales package)";
  // Without a comma in force the cases would prove nothing. With it, a reader that follows the
  // locale, such as strtod, stops at the point in "0.5" and returns 0.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  expectDecimalCases();
  // The locale belongs to the whole process, so later tests would inherit the comma.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace lockroom

// Random play of both levels: a bounded, seeded run in every test run; a long one on demand with
// LOCKROOM_RANDOM_STEPS (steps a run) and LOCKROOM_RANDOM_SEED (the first seed).

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/random_play/random_play.h"

namespace lockroom::test {
namespace {

// Gives the fallback when the variable is unset. A set value must be a whole non-negative decimal
// number: an empty string, "-3", "30k" or a number too large for long long fails the test, and the
// fallback is still returned so that the play goes on.
long long fromEnvironment(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  if (!text) return fallback;
  long long value = 0;
  const std::string s(text);
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that is no digit and reports no error, so for "30k"
  // only the comparison of end with the end of the string notices the rest.
  if (error != std::errc{} || end != s.data() + s.size() || value < 0) {
    ADD_FAILURE() << name << " is not a count: " << s;
    return fallback;
  }
  return value;
}

struct Run {
  int level;
  std::uint64_t seedOffset;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Run.
void PrintTo(const Run& run, std::ostream* os) { *os << "level " << run.level << ", seed +" << run.seedOffset; }

class RandomPlayTest : public ::testing::TestWithParam<Run> {};

TEST_P(RandomPlayTest, HoldsEveryInvariantAfterEveryStep) {
  RandomPlayOptions options;
  options.level = GetParam().level;
  // With the default first seed of 1, offsets 0 and 1 play seeds 1 and 2 on each level.
  options.seed = static_cast<std::uint64_t>(fromEnvironment("LOCKROOM_RANDOM_SEED", 1)) + GetParam().seedOffset;
  options.steps = static_cast<long>(fromEnvironment("LOCKROOM_RANDOM_STEPS", 3000));
  options.walkthrough = std::string(LOCKROOM_TEST_FIXTURES) + "/scripts/l" + std::to_string(options.level) +
                        "_walkthrough.txt";
  const RandomPlayResult result = randomPlay(options);
  std::cout << "random play, level " << options.level << ", seed " << options.seed << ", after "
            << result.prefixLines << " lines of its walkthrough: " << result.steps << " steps run ("
            << result.levelSteps << " in the level, " << result.itemsTaken << " items taken, " << result.flagsSet
            << " flags set, " << result.settledChecks << " settled states checked), " << result.failures.size()
            << " failures\n";
  for (const auto& f : result.failures) ADD_FAILURE() << f;
  // A play that ends before its asked number of steps fails here even if it reported no broken
  // invariant.
  EXPECT_EQ(result.steps, options.steps);
  // A play that never got into its level would prove nothing about it.
  EXPECT_GT(result.levelSteps, result.steps / 2);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, RandomPlayTest,
                         ::testing::Values(Run{1, 0}, Run{1, 1}, Run{2, 0}, Run{2, 1}),
                         [](const ::testing::TestParamInfo<Run>& param) {
                           // Test names must be unique and hold only letters, digits and
                           // underscores, as in "level2_seed1".
                           return "level" + std::to_string(param.param.level) + "_seed" +
                                  std::to_string(param.param.seedOffset);
                         });

}  // namespace
}  // namespace lockroom::test

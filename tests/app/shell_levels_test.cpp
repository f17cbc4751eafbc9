// The shell's table of levels: a table that is not sound is named row by row.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell_levels.h"
#include "tests/app/shell_harness.h"

namespace lockroom::test {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(ShellLevels, EachFaultOfATableIsNamedWithItsRow) {
  struct Case {
    std::string what;
    std::function<void(ShellLevels&)> change;
    std::string problem;  // empty: sound
  };
  const auto maker = [](int, Clip&) -> std::unique_ptr<LevelObject> { return nullptr; };
  const Case cases[] = {
      {"the game's own two", [](ShellLevels&) {}, ""},
      {"no levels", [](ShellLevels& t) { t.clear(); }, "the game has no levels"},
      {"a gap in the numbers", [](ShellLevels& t) { t[1].number = 3; },
       "level row 2 (Level2) has the number 3, not 2"},
      {"no button", [](ShellLevels& t) { t[0].button.clear(); }, "level row 1 (Level1) names no level select button"},
      {"no level clip", [](ShellLevels& t) { t[1].clip.clear(); }, "level row 2 (Level2) names no level clip"},
      {"no end flag", [](ShellLevels& t) { t[0].endFlag = nullptr; }, "level row 1 (Level1) names no end flag"},
      {"no store", [](ShellLevels& t) { t[1].store.clear(); }, "level row 2 (Level2) names no save store"},
      {"no maker", [](ShellLevels& t) { t[1].make = {}; }, "level row 2 (Level2) makes no level object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellLevels table = twoLevels(maker);
    c.change(table);
    const auto problems = levelTableProblems(table);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << joined(problems);
    } else {
      EXPECT_EQ(joined(problems), c.problem + "\n");
    }
  }
}

}  // namespace
}  // namespace lockroom::test

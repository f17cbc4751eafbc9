// The shell's scripted plays: tests/fixtures/scripts/shell_*.txt.

#include "tests/support/scripted_play.h"

namespace lockroom::test {
namespace {

using ShellScript = ScriptedPlay;

TEST_P(ShellScript, PlaysThrough) { play(); }

INSTANTIATE_TEST_SUITE_P(Scripts, ShellScript, ::testing::ValuesIn(scriptsStartingWith("shell_")), scriptTestName);

}  // namespace
}  // namespace lockroom::test

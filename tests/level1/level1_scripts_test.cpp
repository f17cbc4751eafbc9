// Level 1's scripted plays through the whole game: tests/fixtures/scripts/l1_*.txt, among them
// the play from a new game to the final page along the order of solving.

#include "tests/support/scripted_play.h"

namespace lockroom::test {
namespace {

using Level1Script = ScriptedPlay;

TEST_P(Level1Script, PlaysThrough) { play(); }

INSTANTIATE_TEST_SUITE_P(Scripts, Level1Script, ::testing::ValuesIn(scriptsStartingWith("l1_")), scriptTestName);

}  // namespace
}  // namespace lockroom::test

// Level 2's scripted plays through the whole game: tests/fixtures/scripts/l2_*.txt, among them
// the play from a new game to the final page along the order of solving.

#include "tests/support/scripted_play.h"

namespace lockroom::test {
namespace {

using Level2Script = ScriptedPlay;

TEST_P(Level2Script, PlaysThrough) { play(); }

INSTANTIATE_TEST_SUITE_P(Scripts, Level2Script, ::testing::ValuesIn(scriptsStartingWith("l2_")), scriptTestName);

}  // namespace
}  // namespace lockroom::test

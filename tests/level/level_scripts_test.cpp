// The level runtime's scripted plays, through the whole game: tests/fixtures/scripts/level_*.txt.

#include "tests/support/scripted_play.h"

namespace lockroom::test {
namespace {

using LevelScript = ScriptedPlay;

TEST_P(LevelScript, PlaysThrough) { play(); }

INSTANTIATE_TEST_SUITE_P(Scripts, LevelScript, ::testing::ValuesIn(scriptsStartingWith("level_")), scriptTestName);

}  // namespace
}  // namespace lockroom::test

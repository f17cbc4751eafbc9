#pragma once

// Random play of the real game on the real art, headless: long seeded sequences of taps (at
// random points and on random tappable clips), presses, device keys, focus, network and
// advertising events and waits, on one level, with the game's invariants checked after every
// step:
//
//  - nothing throws (the stage's fault log stays empty), nothing crashes;
//  - flags and taken marks never go back while the same level object runs;
//  - once everything has settled, the panel holds exactly the taken items not yet used, newest
//    first, without repeats; a used item never comes back;
//  - once everything has settled, input is on, except during the level's ending;
//  - at most one icon of the panel is selected.
//
// The same seed plays the same game. Each step is also kept as a driver script line, so that a
// failure comes with the last steps that led to it.

#include <cstdint>
#include <string>
#include <vector>

namespace lockroom::test {

struct RandomPlayOptions {
  int level = 1;            // 1 or 2: the level the play enters and re-enters
  std::uint64_t seed = 1;
  long steps = 1000;
  // A driver script the play starts with: a prefix of it of a length the seed picks, so that the
  // random steps begin at every depth of the level (a walkthrough goes to the end).
  std::string walkthrough;
};

struct RandomPlayResult {
  long steps = 0;
  long levelSteps = 0;                 // steps taken while the chosen level was running
  long prefixLines = 0;                // lines of the walkthrough played first
  int itemsTaken = 0;                  // distinct items seen taken in the chosen level
  int flagsSet = 0;                    // distinct flags seen set in the chosen level
  long settledChecks = 0;              // steps after which the settled-state invariants were checked
  std::vector<std::string> failures;  // one a distinct invariant broken, with the steps before it
};

RandomPlayResult randomPlay(const RandomPlayOptions& options);

}  // namespace lockroom::test

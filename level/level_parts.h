#pragma once

// What the parts of a level object (its inventory, item use, inspect window, scenes and
// controls) use of the level itself, each interface as narrow as its use: the parts read the
// level's tables through LevelProbe (app/probes.h) and reach each other directly.

#include "level/flags_and_items.h"

namespace lockroom {

// Taps on or off for the whole main clip (DisabledFunc / EnabledFunc).
class LevelInput {
 public:
  virtual void DisabledFunc() = 0;
  virtual void EnabledFunc() = 0;

 protected:
  ~LevelInput() = default;
};

// A flag set, as content sets it (a flag the level does not declare is reported).
class LevelFlagSetter {
 public:
  virtual void setFlag(FlagId f) = 0;

 protected:
  ~LevelFlagSetter() = default;
};

// The level's ending as content drives it: the level won (its side arrows gone, LevelCompletbg
// set), the shell's end-of-level advertisement taking over, and the way to the final page (the
// store cleared first when `clearStore`).
class LevelEnd {
 public:
  virtual void winLevel() = 0;
  virtual void beginLevelEnd() = 0;
  virtual void endToFinalPage(bool clearStore) = 0;

 protected:
  ~LevelEnd() = default;
};

// The level clip's frame actions bound again (Level1_process / Level2_process).
class LevelLabels {
 public:
  virtual void bindLevelLabels() = 0;

 protected:
  ~LevelLabels() = default;
};

}  // namespace lockroom

#pragma once

// The puzzles both levels share, as faces of a stage chain: the wheel lock and the order puzzle.
// Their declarations are constant; what an attempt keeps lives in the stage engine of the level
// that runs them.

#include <memory>
#include <string>
#include <vector>

#include "level/stage_steps.h"
#include "platform/runtime/clip.h"

namespace lockroom {

// Wheels c1..cN with P positions each; solved when every wheel stands on its answer and the
// gate flag is set.
struct WheelLock {
  int wheels = 0;
  int positions = 0;  // 0: as many as the wheel clip has frames
  std::vector<int> answer;
  FlagId gateFlag = {};
  FlagId solvedFlag = {};
  std::vector<ItemId> reward = {};
  std::string clickHandler = {};  // Z_3_CLIP1_CLICK
  std::string wheelHandler = {};  // Z_3_CLIP1_NUM_CHANGE_FUN_1
  int delayMs = 300;         // from the right combination to the play on
  ItemId retires = {};       // the item that led to the gate, taken out when the lock opens
  std::string playFrom = "a3";
};

// Buttons c1..cB tapped in the order of `answer`; one wrong tap spoils the attempt until the
// reset face is shown again.
struct OrderPuzzle {
  int buttons = 0;
  std::vector<int> answer;
  FlagId gateFlag = {};
  FlagId solvedFlag = {};
  std::string playFrom = {};  // the label played 300 ms after the last right tap
  std::string clickHandler = {};  // Z4_ORDER_CLICK; the 300 ms un-highlight is checkFun (checkFun1, checkFun3)
  Glow glow{};               // the tapped button's highlight
  ItemId retires = {};       // the item that served, taken out as the puzzle is solved
};

// A wheel lock as its steps share it.
inline std::shared_ptr<const WheelLock> wheelLock(WheelLock lock) {
  return std::make_shared<const WheelLock>(std::move(lock));
}

// The steps of a wheel lock: sub-view entry "a1", face "a2", animation "a3", reward "a4".
std::vector<StageStep> wheelLockSteps(std::shared_ptr<const WheelLock> lock);
// The wheels' face alone, for a lock that is one stage of a longer chain.
FaceStep wheelFace(std::shared_ptr<const WheelLock> lock);
// The face of an order puzzle (its reset label).
FaceStep orderFace(std::shared_ptr<const OrderPuzzle> puzzle);

}  // namespace lockroom

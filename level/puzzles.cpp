// The wheel lock and the order puzzle: their faces arm the wheels or buttons c1..cN, a tap turns
// a wheel or counts a button, and a solved puzzle disarms its pieces and plays its clip on.

#include "level/puzzles.h"

#include "level/stage_engine.h"

namespace lockroom {

std::vector<StageStep> wheelLockSteps(std::shared_ptr<const WheelLock> lock) {
  return {subViewEntryStage("clickmc", lock->clickHandler, "a2"), wheelFace(lock),
          animationStage(lock->solvedFlag).clearingDown().removing(lock->retires), lastStage(lock->reward)};
}

FaceStep wheelFace(std::shared_ptr<const WheelLock> lock) {
  const int wheels = lock->wheels;
  // The callback holds its own share of the lock, so the declaration lives as long as the step
  // that may show the face.
  return faceStage([lock](StageEngine& engine, Clip& inner) { engine.armWheels(inner, lock); },
                   numberedNames("c", wheels));
}

FaceStep orderFace(std::shared_ptr<const OrderPuzzle> puzzle) {
  const int buttons = puzzle->buttons;
  const FlagId solved = puzzle->solvedFlag;
  return faceStage([puzzle](StageEngine& engine, Clip& inner) { engine.armButtons(inner, puzzle); },
                   numberedNames("c", buttons), solved);
}

// --- wheel lock ---

void StageEngine::armWheels(Clip& inner, const std::shared_ptr<const WheelLock>& lock) {
  for (int i = 1; i <= lock->wheels; ++i) {
    Clip* wheel = partOf(inner, "c" + std::to_string(i));
    // A wheel the art lacks is passed over here and is not counted in wheelTap either, so the
    // count of right wheels then stays below `wheels`.
    if (!wheel) continue;
    wheel->setProp("num", static_cast<double>(i));
    // Each arming turns the wheel back to its first frame; a combination left half set is not
    // kept.
    wheel->stopAt(1);
    wireButton(*wheel, handler(lock->wheelHandler, [this, lock](TapEvent& e) { wheelTap(e.current, *lock); }));
  }
}

void StageEngine::wheelTap(Clip& wheel, const WheelLock& lock) {
  const int positions = lock.positions > 0 ? lock.positions : wheel.totalFrames();
  // Frames count from 1, so the last position wraps to 1 and not to 0: with 10 positions, frame 3
  // goes to 4 and frame 10 to 1. The entries of `answer` are compared with these frame numbers.
  wheel.stopAt(wheel.currentFrame() >= positions ? 1 : wheel.currentFrame() + 1);
  Clip* inner = wheel.parent();
  if (!inner) return;
  int right = 0;
  for (int i = 1; i <= lock.wheels; ++i) {
    const Clip* c = inner->child("c" + std::to_string(i));
    const auto at = static_cast<std::size_t>(i - 1);
    // The gate flag is tested inside the count, so until it is set `right` stays 0 and even the
    // right combination opens nothing. The test runs only on a tap: setting the flag while the
    // wheels already stand right does not open the lock by itself.
    if (c && at < lock.answer.size() && c->currentFrame() == lock.answer[at] && isSet(lock.gateFlag)) ++right;
  }
  if (right != lock.wheels) return;
  solvedPlayOn(*inner, numberedNames("c", lock.wheels), lock.wheelHandler, lock.delayMs, lock.playFrom);
}

void StageEngine::solvedPlayOn(Clip& board, const std::vector<std::string>& pieces, const std::string& handler,
                               int delayMs, const std::string& playFrom) {
  // The pieces lose their handlers before the wait, so they stay dead even if taps come back on
  // before the clip plays on.
  for (const std::string& name : pieces)
    if (Clip* piece = board.child(name)) disarm(*piece, handler);
  inputOff();
  // The board may be gone when the delay ends; the weak pointer then yields nothing and no label
  // is played.
  std::weak_ptr<Clip> kept = board.weak_from_this();
  delays().after(delayMs, [kept, playFrom] {
    if (auto c = kept.lock()) c->playFrom(playFrom);
  });
}

// --- order puzzle ---

// The attempt: the two counts (Z4_ORDER_COUNT, Z4_CLICK_COUNT), never saved.
struct StageEngine::OrderAttempt {
  int ORDER_COUNT = 0;
  int CLICK_COUNT = 0;
};

void StageEngine::armButtons(Clip& inner, const std::shared_ptr<const OrderPuzzle>& puzzle) {
  auto attempt = state<OrderAttempt>(puzzle.get());
  // Both counts start again whenever the buttons are armed, which is what ends a spoiled attempt.
  attempt->ORDER_COUNT = 0;
  attempt->CLICK_COUNT = 0;
  for (int b = 1; b <= puzzle->buttons; ++b) {
    Clip* button = partOf(inner, "c" + std::to_string(b));
    if (!button) continue;
    button->stopAt(1);
    button->setProp("num", static_cast<double>(b));
    wireButton(*button, handler(puzzle->clickHandler,
                         [this, puzzle, attempt](TapEvent& e) { orderTap(e.current, *puzzle, *attempt); }));
  }
}

void StageEngine::orderTap(Clip& button, const OrderPuzzle& puzzle, OrderAttempt& attempt) {
  // Taps stay off while the button glows, so two quick taps cannot both be counted. The callback
  // turns them on again even if the button itself is gone by then.
  inputOff();
  button.setFilters({puzzle.glow});
  std::weak_ptr<Clip> tapped = button.weak_from_this();
  delays().after(kDelayMs, [this, tapped] {  // checkFun, checkFun1, checkFun3
    inputOn();
    if (auto b = tapped.lock()) b->clearFilters();
  });
  // Wrong taps count here too. With the answer 2, 1, 3, the taps 2, 3, 3 give CLICK_COUNT 3 but
  // ORDER_COUNT 2, and a fourth tap makes CLICK_COUNT 4, so neither can reach the solved state of
  // 3 and 3.
  ++attempt.CLICK_COUNT;
  const auto at = static_cast<std::size_t>(attempt.CLICK_COUNT - 1);
  if (at < puzzle.answer.size() && puzzle.answer[at] == button.integer("num") && isSet(puzzle.gateFlag))
    ++attempt.ORDER_COUNT;
  const int length = static_cast<int>(puzzle.answer.size());
  if (attempt.ORDER_COUNT != length || attempt.CLICK_COUNT != length) return;
  Clip* inner = button.parent();
  if (!inner) return;
  if (!puzzle.solvedFlag.none()) setFlag(puzzle.solvedFlag);  // some orders only play on
  if (!puzzle.retires.none()) level_.inventory.OBJECT_SPLICE_FUN(puzzle.retires.number());
  solvedPlayOn(*inner, numberedNames("c", puzzle.buttons), puzzle.clickHandler, kDelayMs, puzzle.playFrom);
}

}  // namespace lockroom

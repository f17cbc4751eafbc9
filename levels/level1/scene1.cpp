// Scene 1, the desk wall: the slide puzzle, the use of item 24, a wheel lock, the music-box order
// puzzle, the vase that takes two flowers and item 22, and the switch panel hotspot m6.

#include <array>
#include <memory>

#include "level/stage_engine.h"
#include "levels/level1/flags.h"
#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

// The frame that shows the empty place; a piece on this frame is the gap, wherever it lies on the
// board.
constexpr int kEmptyPicture = 7;
constexpr int kPieces = 7;
constexpr int kMoveMs = 400;

// The slide board: piece k never leaves its place; what moves is the picture it shows.
struct SlidePuzzle {
  // Starting pictures by place. Entry 0 is a filler because pieces count from 1, and the centre,
  // place 7, starts empty.
  static constexpr std::array<int, kPieces + 1> Z_1_CLIP1_frmArr{0, 1, 2, 3, 4, 5, 6, 7};
  // The solved board by place: place 1 must show picture 4, place 2 picture 1, and the centre must
  // be empty again.
  static constexpr std::array<int, kPieces + 1> Z1_FIN_ARR{0, 4, 1, 3, 6, 5, 2, 7};
  // The neighbours of each piece: a ring of six around the centre piece 7.
  inline static const std::array<std::vector<int>, kPieces + 1> Z_1_CLIP1_nextArr{
      std::vector<int>{}, {2, 6, 7}, {1, 3, 7}, {2, 4, 7}, {3, 5, 7}, {4, 6, 7}, {5, 1, 7}, {1, 2, 3, 4, 5, 6}};
  static constexpr Flag kGateFlag = flag::kSlideAnswerSeen;

  explicit SlidePuzzle(StageEngine& e) : engine(e) {}

  StageEngine& engine;
  std::weak_ptr<Clip> Z_1_CLIP1_clip;  // the piece being moved
  std::weak_ptr<Clip> Z_1_CLIP1_temp;  // the piece showing the empty place
  int Z_1_CLIP1_correctCount = 0;      // tween completions of the current move

  static Clip* piece(Clip& board, int k) { return board.child("m" + std::to_string(k)); }

  // Resets the board to the starting pictures, records each piece's home position and wires its
  // tap. The handlers hold self, which keeps the puzzle alive as long as they exist. It must run
  // with the pieces at home, since dx and dy are read from where they stand.
  void Z_1_CLIP1_Movefun(Clip& board, const std::shared_ptr<SlidePuzzle>& self) {
    for (int k = 1; k <= kPieces; ++k) {
      Clip* p = StageEngine::partOf(board, "m" + std::to_string(k));
      if (!p) continue;
      p->stopAt(Z_1_CLIP1_frmArr[static_cast<std::size_t>(k)]);
      p->setProp("num", static_cast<double>(k));
      p->setProp("dx", p->x());
      p->setProp("dy", p->y());
      wireButton(
          *p, engine.handler("Z_1_CLIP1_fun1", [self](TapEvent& e) { self->Z_1_CLIP1_fun1(e.current, self); }));
    }
  }

  // Starts a move if the tapped piece has the gap among its neighbours; a tap on the gap itself,
  // or on a piece away from it, does nothing. From the starting board any outer piece can move,
  // because all six touch the centre.
  void Z_1_CLIP1_fun1(Clip& tapped, const std::shared_ptr<SlidePuzzle>& self) {
    Clip* board = tapped.parent();
    if (!board || tapped.currentFrame() == kEmptyPicture) return;
    Clip* empty = nullptr;
    for (int n : Z_1_CLIP1_nextArr[static_cast<std::size_t>(tapped.integer("num"))]) {
      Clip* p = piece(*board, n);
      if (p && p->currentFrame() == kEmptyPicture) empty = p;
    }
    if (!empty) return;
    Z_1_CLIP1_clip = tapped.weak_from_this();
    Z_1_CLIP1_temp = empty->weak_from_this();
    tapped.setFilters({Glow{}});
    // Both pictures are noted before the move; the end step needs the moved one after that piece's
    // frame has been overwritten.
    tapped.setProp("fm", static_cast<double>(tapped.currentFrame()));
    empty->setProp("fm", static_cast<double>(empty->currentFrame()));
    // Input stays off until both pieces arrive, so a second tap cannot replace the remembered pair
    // or upset the completion count.
    engine.inputOff();
    auto done = [self] { self->Z_1_CLIP1_endFun(); };
    TaskScope& tweens = engine.delays();
    tweens.tween(tapped, Axis::X, empty->num("dx"), kMoveMs);
    // Only the Y tweens report completion, one per piece, which makes the two that
    // Z_1_CLIP1_endFun waits for. The gap takes the tapped piece's place with a duration of 0
    // while the tapped piece slides for 400 ms.
    tweens.tween(tapped, Axis::Y, empty->num("dy"), kMoveMs, Easing::QuadOut, done);
    tweens.tween(*empty, Axis::X, tapped.num("dx"), 0);
    tweens.tween(*empty, Axis::Y, tapped.num("dy"), 0, Easing::QuadOut, done);
  }

  // Runs once per finished Y tween and acts on the second. Both pieces then return home and swap
  // pictures instead, which looks the same as the slide. Moving piece 1 first leaves place 1 on
  // frame 7 and the centre on picture 1.
  void Z_1_CLIP1_endFun() {
    if (++Z_1_CLIP1_correctCount < 2) return;
    Z_1_CLIP1_correctCount = 0;
    auto moved = Z_1_CLIP1_clip.lock();
    auto empty = Z_1_CLIP1_temp.lock();
    // Input comes back before the check for lost clips, so a board that has gone away cannot leave
    // it switched off.
    engine.inputOn();
    if (!moved || !empty) return;
    moved->clearFilters();
    moved->setPosition(moved->num("dx"), moved->num("dy"));
    empty->setPosition(empty->num("dx"), empty->num("dy"));
    moved->stopAt(kEmptyPicture);
    empty->stopAt(moved->integer("fm"));
    if (Clip* board = moved->parent()) Z_1_CLIP1_checkFun(*board);
  }

  // Counts the places that show their solved picture, and needs all 7. While the gate flag is
  // clear none counts, so a correct arrangement does not open anything until the clue in scene 2
  // has been seen.
  void Z_1_CLIP1_checkFun(Clip& board) {
    int right = 0;
    for (int k = 1; k <= kPieces; ++k) {
      const Clip* p = piece(board, k);
      if (p && p->currentFrame() == Z1_FIN_ARR[static_cast<std::size_t>(k)] && engine.isSet(kGateFlag)) ++right;
    }
    if (right != kPieces) return;
    // "a3" is the label of the third step in slidePuzzle, the animation that sets the solved flag;
    // reordering those steps means changing it here too.
    engine.solvedPlayOn(board, numberedNames("m", kPieces), "Z_1_CLIP1_fun1", StageEngine::kDelayMs, "a3");
  }
};

const int kSlidePuzzle = 0;  // its address keys the puzzle's state in the engine

// Four steps on "a1" to "a4": entry, board, animation, reward. Neither the entry nor the board has
// a flag of its own, so both take kSlideSolved from the animation, and once it is set they lead to
// "a4".
CloseUp slidePuzzle() {
  auto arm = [](StageEngine& engine, Clip& board) {
    auto puzzle = engine.state<SlidePuzzle>(&kSlidePuzzle);
    puzzle->Z_1_CLIP1_Movefun(board, puzzle);
  };
  return std::move(
      CloseUp(1, 1)
          .completeWhen({itemTaken(Item{1})})
          .closedLooks({{"a1"}, {"a2", flag::kSlideSolved}})
          .drawing({Item{1}})
          .stages({subViewEntryStage("clickmc", "Z_1_CLIP1_CLICK", "a2"), faceStage(arm, numberedNames("m", kPieces)),
                   animationStage(flag::kSlideSolved).clearingDown(), lastStage({Item{1}})}));
}

// The answer presses button 1 once, 2 twice, 3 four times and 4 six times, 13 presses in all. As
// in the slide puzzle, "a3" has to stay the label of the animation step.
CloseUp orderPuzzle() {
  auto Z4_ORDER = std::make_shared<const OrderPuzzle>(OrderPuzzle{
      .buttons = 4,
      .answer = {1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4},  // Z4_ORDER_ARR
      .gateFlag = flag::kTuneSeen,
      .solvedFlag = flag::kMusicBoxSolved,
      .playFrom = "a3",
      .clickHandler = "Z4_ORDER_CLICK",
      .glow = {},
      .retires = Item{12},  // the tune's sheet has served once the box plays it
  });
  return std::move(CloseUp(1, 4)
                       .completeWhen({itemTaken(Item{3})})
                       .closedLooks({{"a1"}, {"a2", flag::kMusicBoxSolved}})
                       .drawing({Item{3}})
                       .stages({subViewEntryStage("clickmc", "Z_4_CLIP1_CLICK", "a2"), orderFace(Z4_ORDER),
                                animationStage(flag::kMusicBoxSolved).clearingDown(), lastStage({Item{3}})}));
}

// The vase: the two flowers in either order (MultiFun, its progress in MHitArr), then item 22.
const PlacementStep kFlowers{.spot = "hitMc", .handler = "callfun", .items = {Item{20}, Item{21}}};

// Five steps, with two separate skips: flag 5 leads from the flowers on "a1" to "a3", and flag 6
// from item 22 on "a3" to "a5". The view counts as complete only with flag 17, which is set in
// scene 3 and not here.
CloseUp placement() {
  // The closed look and the first step share kFlowers, so the markers drawn from outside match the
  // items the vase takes.
  auto placed = [](StageEngine& engine, Clip& closed) { engine.showPlaced(closed, kFlowers); };
  return std::move(CloseUp(1, 5)
                       .completeWhen({flagSet(flag::kWindowOrderSolved)})
                       .closedLooks({ClosedLook("a1").drawing(placed, {"s20", "s21"}),
                                     {"a2", flag::kFlowersPlaced},
                                     {"a3", flag::kItem22Used}})
                       .stages({kFlowers, animationStage(flag::kFlowersPlaced), itemUseStage("hitMc", Item{22}),
                                animationStage(flag::kItem22Used), lastStage()}));
}

}  // namespace

void declareScene1(LevelContent& content) {
  content.closeUps.push_back(slidePuzzle());
  // Using item 24 does not complete this view; it stays open until the lock in scene 4, which that
  // use gates, has been opened.
  content.closeUps.push_back(
      std::move(useView(1, 2, Item{24}, flag::kItem24Used).completeWhen({flagSet(flag::kDoorWallLockOpen)})));
  // The answer has one entry per wheel, four here, each within the 8 positions.
  auto lock = wheelLock({.wheels = 4,
                         .positions = 8,
                         .answer = {7, 8, 5, 6},  // Z_3_CLIP1_FIN_ARR
                         .gateFlag = flag::kWheelHintSeen,
                         .solvedFlag = flag::kDeskLockOpen,
                         .reward = {Item{2}},
                         .clickHandler = "Z_3_CLIP1_CLICK",
                         .wheelHandler = "Z_3_CLIP1_NUM_CHANGE_FUN_1"});
  content.closeUps.push_back(std::move(CloseUp(1, 3)
                                           .completeWhen({itemTaken(Item{2})})
                                           .closedLooks({{"a1"}, {"a2", flag::kDeskLockOpen}})
                                           .drawing({Item{2}})
                                           .stages(wheelLockSteps(lock))));
  content.closeUps.push_back(orderPuzzle());
  content.closeUps.push_back(placement());
  // The hotspot m6: item 10 used on it through its own check, bootele_fun (flag 7).
  content.stagedClips.push_back(
      {1,
       "m6",
       {{ownUseStage("hitMc", "bootele_fun", Item{10}, flag::kPanelHotspotUsed, "a2"), animationStage(), lastStage({Item{4}})},
        {}}});
}

}  // namespace lockroom::level1

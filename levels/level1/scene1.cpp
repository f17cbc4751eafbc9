// Scene 1, the desk wall: the slide puzzle, the use of item 24, a wheel lock, the music-box order
// puzzle, the vase that takes two flowers and item 22, and the switch panel hotspot m6.

#include <array>
#include <memory>

#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

constexpr int kEmptyPicture = 7;
constexpr int kPieces = 7;
constexpr int kMoveMs = 400;

// The slide board: piece k never leaves its place; what moves is the picture it shows.
struct SlidePuzzle {
  static constexpr std::array<int, kPieces + 1> Z_1_CLIP1_frmArr{0, 1, 2, 3, 4, 5, 6, 7};
  static constexpr std::array<int, kPieces + 1> Z1_FIN_ARR{0, 4, 1, 3, 6, 5, 2, 7};
  // The neighbours of each piece: a ring of six around the centre piece 7.
  inline static const std::array<std::vector<int>, kPieces + 1> Z_1_CLIP1_nextArr{
      std::vector<int>{}, {2, 6, 7}, {1, 3, 7}, {2, 4, 7}, {3, 5, 7}, {4, 6, 7}, {5, 1, 7}, {1, 2, 3, 4, 5, 6}};
  static constexpr int kGateFlag = 10;

  StageEngine& engine;
  std::weak_ptr<Clip> Z_1_CLIP1_clip;  // the piece being moved
  std::weak_ptr<Clip> Z_1_CLIP1_temp;  // the piece showing the empty place
  int Z_1_CLIP1_correctCount = 0;      // tween completions of the current move

  static Clip* piece(Clip& board, int k) { return board.child("m" + std::to_string(k)); }

  void Z_1_CLIP1_Movefun(Clip& board, const std::shared_ptr<SlidePuzzle>& self) {
    for (int k = 1; k <= kPieces; ++k) {
      Clip* p = piece(board, k);
      if (!p) continue;
      p->stopAt(Z_1_CLIP1_frmArr[static_cast<std::size_t>(k)]);
      p->setProp("num", static_cast<double>(k));
      p->setProp("dx", p->x());
      p->setProp("dy", p->y());
      StageEngine::arm(
          *p, engine.handler("Z_1_CLIP1_fun1", [self](TapEvent& e) { self->Z_1_CLIP1_fun1(e.current, self); }));
    }
  }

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
    tapped.setProp("fm", static_cast<double>(tapped.currentFrame()));
    empty->setProp("fm", static_cast<double>(empty->currentFrame()));
    engine.inputOff();
    auto done = [self] { self->Z_1_CLIP1_endFun(); };
    TaskScope& tweens = engine.delays();
    tweens.tween(tapped, Axis::X, empty->num("dx"), kMoveMs);
    tweens.tween(tapped, Axis::Y, empty->num("dy"), kMoveMs, Easing::QuadOut, done);
    tweens.tween(*empty, Axis::X, tapped.num("dx"), 0);
    tweens.tween(*empty, Axis::Y, tapped.num("dy"), 0, Easing::QuadOut, done);
  }

  void Z_1_CLIP1_endFun() {
    if (++Z_1_CLIP1_correctCount < 2) return;
    Z_1_CLIP1_correctCount = 0;
    auto moved = Z_1_CLIP1_clip.lock();
    auto empty = Z_1_CLIP1_temp.lock();
    engine.inputOn();
    if (!moved || !empty) return;
    moved->clearFilters();
    moved->setPosition(moved->num("dx"), moved->num("dy"));
    empty->setPosition(empty->num("dx"), empty->num("dy"));
    moved->stopAt(kEmptyPicture);
    empty->stopAt(moved->integer("fm"));
    if (Clip* board = moved->parent()) Z_1_CLIP1_checkFun(*board);
  }

  void Z_1_CLIP1_checkFun(Clip& board) {
    int right = 0;
    for (int k = 1; k <= kPieces; ++k) {
      const Clip* p = piece(board, k);
      if (p && p->currentFrame() == Z1_FIN_ARR[static_cast<std::size_t>(k)] && engine.isSet(kGateFlag)) ++right;
    }
    if (right != kPieces) return;
    for (int k = 1; k <= kPieces; ++k)
      if (Clip* p = piece(board, k)) engine.disarm(*p, "Z_1_CLIP1_fun1");
    engine.inputOff();
    std::weak_ptr<Clip> kept = board.weak_from_this();
    engine.delays().after(StageEngine::kDelayMs, [kept] {
      if (auto b = kept.lock()) b->playFrom("a3");
    });
  }
};

// The placed flowers s20, s21 drawn from MHitArr (entry 1: item 20, entry 2: item 21).
void showPlaced(StageEngine& engine, Clip& clip) {
  const auto& placed = engine.level().tables().MHitArr;
  for (std::size_t l = 1; l < placed.size() && l <= 2; ++l)
    if (placed[l] == 1)
      if (Clip* s = clip.child("s" + std::to_string(19 + l))) s->stopAt(2);
}

void declareSlidePuzzle(StageEngine& engine) {
  auto puzzle = std::make_shared<SlidePuzzle>(SlidePuzzle{engine, {}, {}, 0});
  engine.addZoomView(
      ZoomViewDecl(1, 1)
          .closedLooks({{"a1"}, {"a2", 1}})
          .drawing({1})
          .stages({subViewEntryStage("clickmc", "Z_1_CLIP1_CLICK", "a2").skipWhen(1, "a4"),
                   faceStage([puzzle](Clip& board) { puzzle->Z_1_CLIP1_Movefun(board, puzzle); }).skipWhen(1, "a4"),
                   animationStage(1).clearingDown(), lastStage({1})}));
}

void declareOrderPuzzle(StageEngine& engine) {
  auto Z4_ORDER = std::make_shared<OrderPuzzle>();
  Z4_ORDER->buttons = 4;
  Z4_ORDER->answer = {1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};  // Z4_ORDER_ARR
  Z4_ORDER->gateFlag = 46;
  Z4_ORDER->solvedFlag = 4;
  Z4_ORDER->playFrom = "a3";
  Z4_ORDER->clickHandler = "Z4_ORDER_CLICK";
  // The tune's sheet (item 12) has served once the box plays it.
  Z4_ORDER->onSolved = [&engine] { engine.level().OBJECT_SPLICE_FUN(12); };
  engine.addZoomView(ZoomViewDecl(1, 4)
                         .closedLooks({{"a1"}, {"a2", 4}})
                         .drawing({3})
                         .stages({subViewEntryStage("clickmc", "Z_4_CLIP1_CLICK", "a2").skipWhen(4, "a4"),
                                  engine.orderFace(Z4_ORDER), animationStage(4).clearingDown(), lastStage({3})}));
}

void declarePlacement(StageEngine& engine) {
  // "a1" draws what has been placed and arms the placement target callfun (MultiFun).
  auto placement = [&engine](Clip& inner) {
    showPlaced(engine, inner);
    engine.setHitParent(&inner);
    if (Clip* spot = inner.child("hitMc"))
      StageEngine::arm(*spot, engine.handler("callfun", [&engine](TapEvent&) { engine.level().MultiFun(); }));
  };
  engine.addZoomView(
      ZoomViewDecl(1, 5)
          .closedLooks({{"a1", 0, [&engine](Clip& closed) { showPlaced(engine, closed); }}, {"a2", 5}, {"a3", 6}})
          .stages({faceStage(placement).skipWhen(5, "a3"), animationStage(5),
                   itemUseStage("hitMc", 22).skipWhen(6, "a5"), animationStage(6), lastStage()}));
}

// The hotspot m6: item 10 used on it through its own check, bootele_fun.
void Z_6_FUN1(StageEngine& engine) {
  constexpr int kUsed = 7;
  auto armHotspot = [&engine](Clip& hotspot) {
    std::weak_ptr<Clip> kept = hotspot.weak_from_this();
    Clip* spot = hotspot.child("hitMc");
    if (!spot) return;
    StageEngine::arm(*spot, engine.handler("bootele_fun", [&engine, kept](TapEvent& e) {
      if (!engine.selected(10) || engine.isSet(kUsed)) return;
      engine.setFlag(kUsed);
      engine.level().OBJECT_SPLICE_FUN(10);
      engine.disarm(e.current, "bootele_fun");
      if (auto h = kept.lock()) h->playFrom("a2");
    }));
  };
  auto steps = std::make_shared<const std::vector<StageStep>>(
      std::vector<StageStep>{faceStage(armHotspot).skipWhen(kUsed, "a3"), animationStage(), lastStage({4})});
  engine.addSceneRoutine(1, [&engine, steps](Clip& container) {
    if (Clip* hotspot = container.child("m6")) engine.bindStages(*hotspot, steps);
  });
}

}  // namespace

void declareScene1(StageEngine& engine) {
  declareSlidePuzzle(engine);
  engine.addZoomView(ZoomViewDecl(1, 2)
                         .closedLooks({{"a1"}, {"a2", 2}})
                         .stages({itemUseStage("hitMc", 24).skipWhen(2, "a3"), animationStage(2), lastStage()}));
  auto lock = std::make_shared<const WheelLock>(WheelLock{.wheels = 4,
                                                          .positions = 8,
                                                          .answer = {7, 8, 5, 6},  // Z_3_CLIP1_FIN_ARR
                                                          .gateFlag = 45,
                                                          .solvedFlag = 3,
                                                          .reward = {2},
                                                          .clickHandler = "Z_3_CLIP1_CLICK",
                                                          .wheelHandler = "Z_3_CLIP1_NUM_CHANGE_FUN_1"});
  engine.addZoomView(
      ZoomViewDecl(1, 3).closedLooks({{"a1"}, {"a2", 3}}).drawing({2}).stages(engine.wheelLockSteps(lock)));
  declareOrderPuzzle(engine);
  declarePlacement(engine);
  Z_6_FUN1(engine);
}

}  // namespace lockroom::level1

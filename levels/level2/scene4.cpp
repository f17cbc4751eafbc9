// Scene 4, the planting tables: three single uses, the choice of one of four leaves gated by
// flag 32, and a tap followed by two uses that yields item 17.

#include <memory>

#include "level/stage_engine.h"
#include "levels/level2/flags.h"
#include "levels/level2/scenes.h"
#include "platform/runtime/parse_number.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 4;
constexpr int kChoices = 4;
constexpr int kAnswer = 3;

const Glow glow3{.color = {0x00FF00, 1}, .blurX = 40, .blurY = 40, .strength = 2, .quality = 1, .inner = true};
const Glow glow4{.color = {0xFF0000, 1}, .blurX = 30, .blurY = 30, .strength = 5, .quality = 1, .inner = true};

// The choice puzzle: only the number of the last tapped choice is kept.
struct ChoicePuzzle {
  explicit ChoicePuzzle(StageEngine& e) : engine(e) {}

  StageEngine& engine;
  int stR = 0;

  void arm(Clip& inner, const std::shared_ptr<ChoicePuzzle>& self) {
    for (int n = 1; n <= kChoices; ++n) {
      Clip* choice = StageEngine::partOf(inner, "a" + std::to_string(n));
      if (!choice) continue;
      choice->stopAt(1);
      // Until the flask's seed has been watered each picture is a shut bud.
      if (Clip* bud = StageEngine::partOf(*choice, "bud")) bud->setVisible(!engine.isSet(flag::kFlowerWatered));
      wireButton(*choice,
                       engine.handler("CLICK_FUNCTION22", [self](TapEvent& e) { self->CLICK_FUNCTION22(e.current); }));
    }
  }

  // The digits after "a" in the choice's name; a name without them counts as no choice (0).
  void CLICK_FUNCTION22(Clip& choice) {
    stR = parseWhole<int>(std::string_view(choice.name()).substr(1)).value_or(0);
    Ans_Check_Fun(choice);
  }

  void Ans_Check_Fun(Clip& choice) {
    const bool gated = engine.isSet(flag::kFlowerWatered);
    const bool right = gated && stR == kAnswer;
    choice.setFilters({right ? glow3 : glow4});
    // Input stays locked for the highlight unless a choice counts; a right one locks it until
    // the clip plays on.
    if (!gated || right) engine.inputOff();
    std::weak_ptr<Clip> tapped = choice.weak_from_this();
    engine.delays().after(StageEngine::kDelayMs, [this, tapped] {
      if (!engine.isSet(flag::kLeafChosen)) engine.inputOn();  // a right choice unlocks as it plays on
      if (auto c = tapped.lock()) c->clearFilters();
    });
    if (!right || !choice.parent()) return;
    engine.setFlag(flag::kLeafChosen);
    engine.solvedPlayOn(*choice.parent(), numberedNames("a", kChoices), "CLICK_FUNCTION22", StageEngine::kDelayMs,
                        "a2");
  }
};

const int kChoicePuzzle = 0;  // its address keys the puzzle's state in the engine

}  // namespace

void declareScene4(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(singleUse(kScene, 1, "HITFUN14", Item{21}, flag::kItem21Used, {Item{15}}));
  auto arm = [](StageEngine& engine, Clip& inner) {
    auto puzzle = engine.state<ChoicePuzzle>(&kChoicePuzzle);
    puzzle->arm(inner, puzzle);
  };
  views.push_back(std::move(zoomView(kScene, 2)
                                .completeWhen({itemTaken(Item{16})})
                                .closedLooks({{"a1"}, {"a4", flag::kFlowerWatered}, {"a3", flag::kLeafChosen}})
                                .drawing({Item{16}})
                                .stages({faceStage(arm, numberedNames("a", kChoices), flag::kLeafChosen),
                                         animationStage().removing(Item{11}), lastStage({Item{16}})})));
  views.push_back(singleUse(kScene, 3, "HITFUN34", Item{1}, flag::kItem1Used, {Item{30}}));
  views.push_back(std::move(
      zoomView(kScene, 4)
          .completeWhen({itemTaken(Item{17})})
          .closedLooks({{"a1"}, {"a4", flag::kTableDrawerOpen}, {"a5", flag::kItem29Used}, {"a3", flag::kItem6Used}})
          .drawing({Item{17}})
          .stages({tapStage("clickmc", "Z_4_CLIP4_CLICK", "a2"), animationStage(flag::kTableDrawerOpen),
                   ownUseStage("hitMc", "HITFUN442", Item{29}, flag::kItem29Used, "a4"), animationStage(),
                   ownUseStage("hitMc", "HITFUN443", Item{6}, flag::kItem6Used, "a6"), animationStage(), lastStage({Item{17}})})));
  views.push_back(singleUse(kScene, 5, "HITFUN54", Item{9}, flag::kItem9Used, {Item{18}, Item{19}}));
}

}  // namespace lockroom::level2

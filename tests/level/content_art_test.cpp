// A close-up's declaration and the art must agree, and when they do not, the art check says
// which close-up declared the name the art lacks: the derived requirements of both levels run
// against the shipped art, once with a declaration changed and once with the art changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "level/level_art.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/art/art_loader.h"
#include "platform/assets/sdl/rwops_source.h"
#include "platform/art/art_requirements.h"

namespace lockroom::test {
namespace {

// Changes one side of the agreement at a time and reads the art check's answer as text. problemsOf
// turns a level's config, with the content it points to, into requirements and checks a clip
// library against them. The parameterized cases change a copy of the content and keep the art; the
// last test keeps the content and rebuilds the library with a child renamed. Both search the
// problem text for the owner and the name, so they rely on the wording of ArtProblem::describe.
CloseUp& closeUp(LevelContent& content, int scene, int view) {
  for (CloseUp& c : content.closeUps)
    if (c.scene == scene && c.view == view) return c;
  // A case that picks a close-up its level does not declare stops here with the numbers, such as
  // 3/5 for scene 3, view 5.
  throw std::logic_error("no close-up " + std::to_string(scene) + "/" + std::to_string(view));
}

std::vector<ArtProblem> problemsOf(const LevelConfig& config, const ClipLibrary& library) {
  // A new object for each call keeps one config's needs out of the next; level 1's would otherwise
  // still stand when level 2 is checked.
  ArtRequirements need;
  declareLevelArt(need, config);
  return need.check(library);
}

std::string describe(const std::vector<ArtProblem>& problems) {
  std::string all;
  // One line for each problem, so no problems give the empty string that the agreement test
  // expects, and a failed comparison prints the whole list.
  for (const ArtProblem& p : problems) all += p.describe() + "\n";
  return all;
}

class ContentArt : public ::testing::Test {
 protected:
  void SetUp() override {
    // A load error fails the test without stopping it: the body still runs, with the library as
    // loadArt left it.
    for (const ArtError& e : loadArt(openAssetFolder(LOCKROOM_ART_DIR), library)) ADD_FAILURE() << e.describe();
  }
  ClipLibrary library;
};

TEST_F(ContentArt, BothLevelsDeclarationsAgreeWithTheShippedArt) {
  EXPECT_EQ(describe(problemsOf(level1Config(), library)), "");
  EXPECT_EQ(describe(problemsOf(level2Config(), library)), "");
}

struct Disagreement {
  std::string name;
  int level;
  std::function<void(LevelContent&)> change;
  std::string declaredBy;  // the owner the problem must name
  std::string missing;     // the name it must name
};

// GoogleTest finds this function by its name and prints the case through it; without it a message
// would show the raw bytes of the struct.
void PrintTo(const Disagreement& c, std::ostream* os) { *os << c.name; }

// ContentArt already brings testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class DeclarationDisagrees : public ContentArt, public ::testing::WithParamInterface<Disagreement> {};

TEST_P(DeclarationDisagrees, TheArtCheckNamesTheCloseUpAndTheName) {
  const Disagreement& c = GetParam();
  LevelConfig config = c.level == 1 ? level1Config() : level2Config();
  // config.content is a pointer, so the copied config still shares the level's own content. The
  // content is copied too, changed, and the config pointed at the copy, which must live until
  // problemsOf returns.
  LevelContent content = *config.content;
  c.change(content);
  config.content = &content;
  const auto problems = problemsOf(config, library);
  ASSERT_FALSE(problems.empty()) << "the changed declaration passed the art check";
  bool named = false;
  // Owner and name must stand in the same problem: the close-up in one and the missing name in
  // another do not count. Further problems from the same change are allowed.
  for (const ArtProblem& p : problems)
    named = named || (p.describe().find(c.declaredBy) != std::string::npos &&
                      p.describe().find(c.missing) != std::string::npos);
  EXPECT_TRUE(named) << describe(problems);
}

// Indexes into windows count from 0 but the reports count from 1, so windows[1] is inspect window
// 2. std::get throws if the step at an index is of another kind, so reordering a chain can break a
// case here. RewardNotDrawn gives item 9 as the reward and therefore looks for obj9_0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclarationDisagrees,
    ::testing::Values(
        Disagreement{"RenamedSpot", 1,
                     [](LevelContent& l) { std::get<UseStep>(closeUp(l, 1, 2).chain.steps[0]).spot = "hitMC"; },
                     "close-up m2 of scene 1 of Level1", "\"hitMC\""},
        Disagreement{"RewardNotDrawn", 1,
                     [](LevelContent& l) { std::get<LastStep>(closeUp(l, 2, 4).chain.steps[2]).reward = {ItemId(9)}; },
                     "close-up m4 of scene 2 of Level1", "obj9_0"},
        Disagreement{"ClosedLookWithoutLabel", 1,
                     [](LevelContent& l) { closeUp(l, 3, 5).looks.push_back({"a9", FlagId(22)}); },
                     "close-up m5 of scene 3 of Level1", "\"a9\""},
        Disagreement{"StageBeyondTheLabels", 1,
                     [](LevelContent& l) { closeUp(l, 4, 5).chain.steps.push_back(lastStage()); },
                     "close-up m5 of scene 4 of Level1", "\"a4\""},
        Disagreement{"AnimationChildRenamed", 1,
                     [](LevelContent& l) { closeUp(l, 3, 4).looks[1].animation->name = "rainfall"; },
                     "close-up m4 of scene 3 of Level1", "rainfall"},
        Disagreement{"EndingOnAMissingClip", 1, [](LevelContent& l) { closeUp(l, 4, 4).ending->clip = "gate"; },
                     "close-up m4 of scene 4 of Level1", "gate"},
        Disagreement{"WheelsBeyondThePieces", 2,
                     [](LevelContent& l) {
                       // The reference matters: a plain auto would add the piece to a temporary
                       // copy and leave the content unchanged.
                       auto& face = std::get<FaceStep>(closeUp(l, 5, 3).chain.steps[1]);
                       face.pieces.push_back("c3");
                     },
                     "close-up m3 of scene 5 of Level2", "c3"},
        Disagreement{"OwnLookWithoutLabel", 2, [](LevelContent& l) { closeUp(l, 1, 3).looks.push_back({"a8", FlagId(5)}); },
                     "close-up m3 of scene 1 of Level2", "\"a8\""},
        Disagreement{"WindowSpotRenamed", 2,
                     [](LevelContent& l) { std::get<TapStep>(l.windows[1].chain.steps[0]).spot = "clickMc"; },
                     "inspect window 2 of Level2", "clickMc"},
        // Faults of the declaration itself, which no art can mend. Content names flags and items
        // through its level's declared types, where these fail to compile; a number forced past
        // them still fails the check.
        Disagreement{"MalformedSpotPath", 2,
                     [](LevelContent& l) { std::get<TapStep>(closeUp(l, 3, 3).chain.steps[0]).spot = "rope/clickmc"; },
                     "close-up m3 of scene 3 of Level2", "bad child name \"rope/clickmc\""},
        Disagreement{"CompletionOnAFlagTheLevelLacks", 2,
                     [](LevelContent& l) { closeUp(l, 1, 2).completion = {flagSet(FlagId(99))}; },
                     "close-up m2 of scene 1 of Level2", "flag 99 is not one of Level2's flags (1 to 43)"},
        Disagreement{"ClosedLookOnAnUnusedEntry", 2,
                     [](LevelContent& l) { closeUp(l, 2, 4).looks.push_back({"a3", FlagId(47)}); },
                     "close-up m4 of scene 2 of Level2", "flag 47 is not one of Level2's flags"},
        Disagreement{"CompletionOnAnItemBeyondTheItems", 2,
                     [](LevelContent& l) { closeUp(l, 2, 3).completion = {itemTaken(ItemId(40))}; },
                     "close-up m3 of scene 2 of Level2", "item 40 is not one of Level2's items (1 to 32)"},
        Disagreement{"AnimationOfAFlagTheLevelLacks", 1,
                     [](LevelContent& l) { closeUp(l, 1, 2).chain.steps[1] = animationStage(FlagId(99)); },
                     "close-up m2 of scene 1 of Level1", "flag 99 is not one of Level1's flags (1 to 50)"},
        Disagreement{"RewardOfNoItem", 1,
                     [](LevelContent& l) { std::get<LastStep>(closeUp(l, 2, 4).chain.steps[2]).reward = {ItemId()}; },
                     "close-up m4 of scene 2 of Level1", "item 0 is not one of Level1's items"},
        Disagreement{"WindowUsingAnItemBeyondTheItems", 1,
                     [](LevelContent& l) { std::get<UseStep>(l.windows[2].chain.steps[0]).item = ItemId(26); },
                     "inspect window 3 of Level1", "item 26 is not one of Level1's items (1 to 25)"},
        Disagreement{"SceneBeyondTheLevel", 1, [](LevelContent& l) { closeUp(l, 1, 2).scene = 6; },
                     "close-up m2 of scene 6 of Level1", "scene 6 is not one of Level1's scenes (1 to 4)"}),
    [](const ::testing::TestParamInfo<Disagreement>& p) { return p.param.name; });

// The symbol that the clip at `path` (instance names from the level clip down) shows.
std::string symbolAt(const ClipLibrary& library, std::string symbol, const std::vector<std::string>& path) {
  // The parameter symbol is the cursor: each round replaces it with the symbol placed under the
  // next name. An empty path gives back the starting symbol.
  for (const std::string& name : path) {
    const SymbolDef* def = library.symbol(symbol);
    // An unknown symbol, or below a name that is not placed, gives an empty string, which the
    // caller must test for.
    if (!def) return {};
    const auto found = std::find_if(def->placements.begin(), def->placements.end(),
                                    [&](const Placement& p) { return p.name == name; });
    if (found == def->placements.end()) return {};
    symbol = found->symbol;
  }
  return symbol;
}

TEST_F(ContentArt, ArtThatLosesACloseUpsSpotFailsNamingTheCloseUp) {
  const LevelConfig& config = level1Config();
  const std::string inner = symbolAt(library, config.symbol, {"Clip1", "m2", "m2_1"});
  // An empty name would match no symbol below, so the copied art would keep its spot and the later
  // failures would mislead.
  ASSERT_FALSE(inner.empty());
  ClipLibrary changed;
  for (const auto& [name, def] : library.symbols()) {
    SymbolDef copy = def;
    if (name == inner)
      for (Placement& p : copy.placements)
        if (p.name == "hitMc") p.name = "gone";
    changed.add(std::move(copy));
  }
  // The sounds go over unchanged, so that the renamed spot is what sets the copy apart from the
  // shipped art.
  for (const auto& [name, sound] : library.sounds()) changed.addSound(sound);
  const std::string report = describe(problemsOf(config, changed));
  EXPECT_NE(report.find("hitMc"), std::string::npos) << report;
  EXPECT_NE(report.find("close-up m2 of scene 1 of Level1"), std::string::npos) << report;
}

}  // namespace
}  // namespace lockroom::test

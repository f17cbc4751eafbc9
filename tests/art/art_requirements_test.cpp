// The requirements the code declares of the art, checked on the definitions: every missing or
// misplaced name is reported once, with the path the game takes to reach it.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/art/art_loader.h"
#include "platform/art/art_requirements.h"
#include "tests/art/art_test_folder.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom {
namespace {

using test::ArtFolder;
using test::describeAll;

// Only the whole-check tests near the end use this folder. The others write small documents of
// their own, so their expected lines do not depend on the fixture art.
const std::string kFixture = std::string(LOCKROOM_FIXTURE_ART);

// A small game-shaped library: Main with five screens, a loader on the first, a level on the
// last whose zoom view m3 has its closed look on frame 2 and its inner clip on frame 2.
class Requirements : public ::testing::Test {
 protected:
  // The tests rely on this layout: mainloadmc is on frame 1 only, level on frame 5 only, and score
  // and logo on all five. Within Zoom3, m3_2 spans frames 2 to 3 and m3_1 is on frame 2 alone.
  // Moving any of these changes the expected messages below.
  void SetUp() override {
    folder_.write("game.json", R"({"symbols": {
      "Main": {"frames": 5, "labels": {"a1": 1, "a2": 2, "a3": 3, "a4": 4, "a5": 5}, "layers": [
        {"name": "mainloadmc", "symbol": "Loader", "frames": 1},
        {"name": "score", "text": "0", "w": 10, "h": 10},
        {"name": "logo", "picture": "p.svg", "w": 1, "h": 1},
        {"name": "level", "symbol": "Level", "frames": 5}]},
      "Loader": {"frames": 4, "labels": {"a1": 1, "a2": 2, "a3": 3}},
      "Level": {"layers": [{"name": "m3", "symbol": "Zoom3"}]},
      "Zoom3": {"frames": 3, "layers": [
        {"name": "m3_2", "picture": "p.svg", "w": 1, "h": 1, "frames": [2, 3]},
        {"name": "m3_1", "symbol": "Inner", "frames": 2}]},
      "Inner": {"layers": [{"name": "obj2_1", "picture": "p.svg", "w": 1, "h": 1}]}}})");
    const auto errors = loadArt(folder_.open(), library_);
    // A fatal failure during set-up makes the test framework skip the test body, so no test runs
    // against a half-loaded library.
    ASSERT_TRUE(errors.empty()) << describeAll(errors);
  }

  // Keeps the order in which the check returns its problems, so the tests that compare whole lists
  // also fix that order.
  std::vector<std::string> lines(const ArtRequirements& need) const {
    std::vector<std::string> out;
    for (const auto& p : need.check(library_)) out.push_back(p.describe());
    return out;
  }

  ArtFolder folder_;
  // The framework builds a new fixture object for each test, so each one starts with a freshly
  // loaded library.
  ClipLibrary library_;
};

TEST_F(Requirements, MetRequirementsReportNothing) {
  ArtRequirements need;
  // Listing labels asks only that they exist, giving a number also fixes the frame, and a frame
  // count is a minimum.
  need.clip("Main").labels({"a1", "a2", "a3", "a4", "a5"}).label("a5", 5).frames(5);
  need.clip("Main@a1/mainloadmc").labels({"a1", "a2", "a3"}).frames(4);
  need.clip("Main/score").textField();
  need.clip("Main").children({"logo", "level"});
  // This has to be a reference. The requirement lives inside the declared set, and calls on a copy
  // would add children that the check never sees.
  auto& m3 = need.clip("Main@a5/level/m3");
  m3.childOn(2, "m3_2");
  m3.childOn(3, "m3_2");
  m3.childOn(2, "m3_1").child("obj2_1");
  EXPECT_EQ(lines(need), std::vector<std::string>{});
}

TEST_F(Requirements, EachMissingOrMisplacedNameIsReportedWithItsPath) {
  ArtRequirements need;
  need.clip("Main").labels({"a1", "a2", "a3", "a4", "a5"});
  // Loader has a1 to a3, so only a4 is reported. The declarations that follow each break one rule:
  // m3_2 starts on frame 2, obj2_0 does not exist, mainloadmc is gone by a2, and the last two
  // names are unknown.
  need.clip("Main@a1/mainloadmc").labels({"a1", "a2", "a3", "a4"});
  auto& m3 = need.clip("Main@a5/level/m3");
  m3.childOn(1, "m3_2");
  m3.childOn(2, "m3_1").child("obj2_0");
  need.clip("Main@a2/mainloadmc");
  need.clip("Main/nothing");
  need.sound("bgSound");

  // A name that exists on other frames is reported as misplaced, with the frames where it does
  // stand. A name found nowhere in the symbol is missing, with a suggestion if a similar one
  // exists.
  EXPECT_EQ(lines(need), (std::vector<std::string>{
                             "Main@a1/mainloadmc: missing label \"a4\"",
                             "Main@a5/level/m3@1/m3_2: misplaced: in symbol \"Zoom3\" it is on frames 2..3, not on "
                             "frame 1",
                             "Main@a5/level/m3@2/m3_1/obj2_0: missing (symbol \"Inner\" has no child \"obj2_0\"; did "
                             "you mean \"obj2_1\"?)",
                             "Main@a2/mainloadmc: misplaced: in symbol \"Main\" it is on frame 1, not on frame 2 "
                             "(label \"a2\")",
                             "Main/nothing: missing (symbol \"Main\" has no child \"nothing\")",
                             "bgSound: missing sound",
                         }));
}

TEST_F(Requirements, FramesLabelsAndKinds) {
  struct Case {
    const char* what;
    std::function<void(ArtRequirements&)> declare;
    std::string expected;
  };
  // Each case must give exactly one line, so a failure higher up must not repeat for what hangs
  // below it. With label a6 missing, nothing is said about score, and a misspelt root is not also
  // blamed for its label. A place at the very end of a path is a demand on that clip itself, for a
  // label or for enough frames.
  const std::vector<Case> cases = {
      {"a label on another frame", [](ArtRequirements& n) { n.clip("Main").label("a2", 3); },
       "Main: label \"a2\" is on frame 2, expected on frame 3"},
      {"too few frames", [](ArtRequirements& n) { n.clip("Main@a1/mainloadmc").frames(25); },
       "Main@a1/mainloadmc: has 4 frames, expected at least 25"},
      {"a place on a missing label", [](ArtRequirements& n) { n.clip("Main@a6/score"); },
       "Main: missing label \"a6\""},
      {"a place past the last frame", [](ArtRequirements& n) { n.clip("Main@9/score"); },
       "Main: has no frame 9 (it has 5)"},
      {"a trailing place requires the label", [](ArtRequirements& n) { n.clip("Main@a5/level/m3@b2"); },
       "Main@a5/level/m3: missing label \"b2\""},
      {"a trailing frame requires the frame", [](ArtRequirements& n) { n.clip("Main@a5/level/m3@4"); },
       "Main@a5/level/m3: has 3 frames, expected at least 4"},
      {"a picture where a text field is expected", [](ArtRequirements& n) { n.clip("Main/logo").textField(); },
       "Main/logo: is a picture, expected a text field"},
      {"a text field where a clip is expected", [](ArtRequirements& n) { n.clip("Main/score").label("a1"); },
       "Main/score: is a text field, expected a clip"},
      {"a clip where a text field is expected",
       [](ArtRequirements& n) { n.clip("Main").childOn("a1", "mainloadmc").textField(); },
       "Main@a1/mainloadmc: is a clip, expected a text field"},
      {"a missing root symbol", [](ArtRequirements& n) { n.clip("Mian").label("a1"); },
       "Mian: missing symbol; did you mean \"Main\"?"},
  };
  for (const auto& c : cases) {
    // A new set for each case keeps the declarations of earlier cases out of the result.
    ArtRequirements need;
    c.declare(need);
    EXPECT_EQ(lines(need), std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST_F(Requirements, PathsAndFluentCallsNameTheSameRequirement) {
  ArtRequirements need;
  // The addresses are compared, so both spellings must lead to one stored object, and that object
  // must not move while further requirements are added.
  ClipRequirement& byPath = need.clip("Main@a5/level/m3@2/m3_1");
  ClipRequirement& byCalls = need.clip("Main").childOn("a5", "level").child("m3").childOn(2, "m3_1");
  EXPECT_EQ(&byPath, &byCalls);
  // A relative path may start with a place on the clip itself or directly with a child's name.
  EXPECT_EQ(&need.clip("Main").at("@a5/level/m3@2/m3_1"), &byPath);
  EXPECT_EQ(&need.clip("Main@a5/level").at("m3@2/m3_1"), &byPath);
  EXPECT_NE(&need.clip("Main@a5/level/m3@3/m3_1"), &byPath);  // another place, another requirement
  // The place kept is the one just before the last name, frame 2 of m3, not the a5 earlier in the
  // path.
  EXPECT_EQ(byPath.place().frame, 2);
  // An empty name between slashes, an at sign with no place after it, and an empty path are all
  // refused at once, when declared, not later by the check.
  EXPECT_THROW(need.clip("Main//x"), std::invalid_argument);
  EXPECT_THROW(need.clip("Main@/x"), std::invalid_argument);
  EXPECT_THROW(need.clip(""), std::invalid_argument);
}

TEST_F(Requirements, ATableDeclaresTheSameAsCalls) {
  ArtRequirements table;
  // A row is a path with the labels it needs. A row without labels asks only that the child is
  // there.
  table.require({{"Main", {"a1", "a5", "a9"}},
                 {"Main@a1/mainloadmc", {"a1", "a4"}},
                 {"Main@a5/level/m3@1/m3_2"},
                 {"Main@a5/level/m3@2/m3_1/obj2_0"}});
  ArtRequirements calls;
  calls.clip("Main").labels({"a1", "a5", "a9"});
  calls.clip("Main").childOn("a1", "mainloadmc").labels({"a1", "a4"});
  auto& m3 = calls.clip("Main").childOn("a5", "level").child("m3");
  m3.childOn(1, "m3_2");
  m3.childOn(2, "m3_1").child("obj2_0");
  // The four problems are a9, a4, the misplaced m3_2 and the missing obj2_0. Checking the count
  // first keeps two empty lists from passing as equal.
  EXPECT_EQ(lines(table).size(), 4u);
  EXPECT_EQ(lines(table), lines(calls));
}

TEST_F(Requirements, AProblemSeenThroughTwoPlacementsIsReportedOnce) {
  ArtFolder folder;
  folder.write("a.json", R"({"symbols": {
      "Main": {"frames": 3, "layers": [{"name": "x", "symbol": "A", "frames": 1},
                                       {"name": "x", "symbol": "A", "frames": 2},
                                       {"name": "x", "symbol": "B", "frames": 3}]},
      "A": {"labels": {"a1": 1}}, "B": {}}})");
  ClipLibrary library;
  ASSERT_TRUE(loadArt(folder.open(), library).empty());
  ArtRequirements need;
  // The path names no frame, so x stands for all three placements: A twice and B once. The missing
  // a2 turns up three times but gives one line, and a1 is missing only in B, which is reached
  // last.
  need.clip("Main/x").labels({"a1", "a2"});
  std::vector<std::string> got;
  for (const auto& p : need.check(library)) got.push_back(p.describe());
  // A lacks a2; B lacks both. Each line once.
  EXPECT_EQ(got, (std::vector<std::string>{"Main/x: missing label \"a2\"", "Main/x: missing label \"a1\""}));

  ArtRequirements onFrame3;
  // With the frame given, only B on frame 3 is looked at, and the path in the report keeps that
  // place.
  onFrame3.clip("Main@3/x").label("a1");
  EXPECT_EQ(onFrame3.check(library), (std::vector<ArtProblem>{{"Main@3/x", "missing label \"a1\""}}));
}

// --- the whole check, as `lockroom --check-art` runs it ---

ArtRequirements fixtureRequirements() {
  // The set is built anew and returned by value on each call, so a test can add demands to its own
  // without affecting another.
  ArtRequirements need;
  need.clip("Main").labels({"a1", "a2", "a3"});
  need.clip("Main@a1/play_btn").child("face");
  need.clip("Main@a2/room/m1").labels({"a1", "a2"}).childOn("a1", "m1_2");
  need.clip("Main@a2/room/m1@a2/m1_1").labels({"a1", "a2", "a3"}).childOn("a3", "obj1_0");
  need.clip("Main@a3/panel/list").children({"md1", "md2", "md3", "md4", "md5", "md6"});
  need.clip("Main@a3/panel/list/md1").frames(2);
  need.clip("Main/score").textField();
  need.sound("Button");
  return need;
}

TEST(CheckArt, TheFixturePassesWhatItsReadmePromises) {
  std::ostringstream report;
  // The result and the report are checked together: success has to be silent.
  EXPECT_TRUE(checkArt(openAssetFolder(kFixture), fixtureRequirements(), report));
  EXPECT_EQ(report.str(), "");
}

TEST(CheckArt, PrintsOneLinePerProblem) {
  ArtRequirements need = fixtureRequirements();
  need.clip("Main@a2/room/m1@a2/m1_1").childOn("a1", "obj1_0");
  // This is declared last but printed first. It joins the Main requirement that already exists,
  // and the report follows the order of the requirements, not of the calls.
  need.clip("Main").label("a4");
  std::ostringstream report;
  EXPECT_FALSE(checkArt(openAssetFolder(kFixture), need, report));
  EXPECT_EQ(report.str(),
            "Main: missing label \"a4\"\n"
            "Main@a2/room/m1@a2/m1_1@a1/obj1_0: misplaced: in symbol \"Door\" it is on frame 12, not on frame 1 "
            "(label \"a1\")\n");
}

TEST(CheckArt, LoaderErrorsComeFirstAndFail) {
  ArtFolder folder;
  // The label points at frame 3 of a two-frame symbol, so the loader drops it. The same mistake
  // then appears twice: once as a loader error, and once as a label that the requirements miss.
  folder.write("shell.json", R"({"symbols": {"Main": {"frames": 2, "labels": {"a1": 3}}}})");
  ArtRequirements need;
  need.clip("Main").label("a1");
  std::ostringstream report;
  EXPECT_FALSE(checkArt(folder.open(), need, report));
  EXPECT_EQ(report.str(),
            "shell.json: symbol \"Main\": labels.a1: frame 3 outside 1..2\n"
            "Main: missing label \"a1\"\n");
}

TEST(CheckArt, ArtThatCannotBeOpenedIsOneLineNotEveryRequirementMissing) {
  ArtFolder folder;
  // The index names a file outside the folder, so the art is refused as a whole. The fixture's
  // long list of requirements is passed on purpose: without the early stop, each of them would add
  // a line to the report.
  folder.unlisted("index.txt", "../outside.json\n");
  std::ostringstream report;
  EXPECT_FALSE(checkArt(folder.open(), fixtureRequirements(), report));
  EXPECT_EQ(report.str(), "the art folder " + folder.path() +
                              ": damaged index: index.txt:1: \"../outside.json\" is not a name inside the art\n");
}

}  // namespace
}  // namespace lockroom

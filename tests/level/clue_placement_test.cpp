// A clue is what a player must read to solve a puzzle: a code, a cue, the symbols an answer comes
// from. The art marks each with "clue". Whatever the level draws above a clue hides it, and on a
// phone the banner lies across the bottom of the stage above everything: so no marked clue may
// reach under the banner's band, the top bar (countdown and score pills, sound, hint and home),
// the inventory panel, the Down button while its close-up is open, or the inspect window's Close
// button while the window shows it. Every frame of every clip that leads to a clue is shown in
// turn, in the rooms, in the open close-ups and in the inspect window; each clue's whole visible
// box counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/services/banner_size.h"
#include "tests/art/art_test_folder.h"
#include "tests/level/level_layout.h"

namespace lockroom::test {
namespace {

// Where a clue is seen: each place has controls of its own above it.
enum class Place { Room, CloseUp, Window };

struct Control {
  std::string name;
  Rect box;
  int stackIndex;  // among the level clip's children; what lies below a clue does not hide it
  std::vector<Place> over;
};

// The symbols that place a clue, themselves or through the symbols they place.
std::set<std::string> symbolsLeadingToClues(const ClipLibrary& library) {
  std::set<std::string> found;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, def] : library.symbols()) {
      if (found.contains(name)) continue;
      for (const Placement& p : def.placements)
        if (p.clue || (p.kind == Placement::Kind::Instance && found.contains(p.symbol))) {
          found.insert(name);
          grew = true;
          break;
        }
    }
  }
  return found;
}

bool isZoomView(const std::string& name) {
  return name.size() > 1 && name[0] == 'm' &&
         std::all_of(name.begin() + 1, name.end(),
                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; });
}

class ClueWalk {
 public:
  explicit ClueWalk(LevelLayout& layout) : layout_(layout), leading_(symbolsLeadingToClues(layout.library())) {}

  // Every scene's rooms and close-ups, then the inspect window over the last scene.
  void all() {
    for (int scene = 1; scene <= layout_.config().sceneCount(); ++scene) {
      Clip* container = layout_.scene(scene);
      if (!container) continue;
      findControls();
      const std::string at = layout_.name() + "@a" + std::to_string(scene) + "/" + container->name();
      visit(*container, at, Place::Room, true);
      if (Clip* window = layout_.level().child("InWind"); window && scene == layout_.config().sceneCount())
        visit(*window, layout_.name() + "@a" + std::to_string(scene) + "/InWind", Place::Window, false);
    }
  }

  std::vector<std::string> found;
  std::set<std::string> cluesSeen;  // where each clue was seen, frames left out

 private:
  void findControls() {
    Clip& level = layout_.level();
    controls_ = {{"the banner", {0, kBannerBandTop, kStageWidth, kBannerHeight}, INT_MAX,
                  {Place::Room, Place::CloseUp, Place::Window}}};
    auto add = [&](Clip& c, std::string name, Rect box, std::vector<Place> over) {
      if (!box.empty()) controls_.push_back({std::move(name), box, level.childIndex(c), std::move(over)});
    };
    const std::vector<Place> everywhere{Place::Room, Place::CloseUp, Place::Window};
    for (const char* name : {"MUTE_BTN", "HINT_BTN", "HOME_BTN", "PAN_MC"})
      if (Clip* c = level.child(name)) add(*c, name, c->visibleStageBounds(), everywhere);
    if (Clip* c = level.child("DownBtn")) add(*c, "DownBtn", c->visibleStageBounds(), {Place::CloseUp});
    if (Clip* c = level.child("CloseBtn")) add(*c, "CloseBtn", c->visibleStageBounds(), {Place::Window});
    // The pictures behind the pills' texts and behind the panel belong to them.
    for (const char* name : {"TimeTxt", "Scoretxt", "PAN_MC"}) {
      Clip* c = level.child(name);
      if (!c) continue;
      const Rect own = c->visibleStageBounds();
      for (const auto& p : level.children())
        if (p->isPicture() && !p->visibleStageBounds().intersect(own).empty())
          add(*p, std::string("the picture behind ") + name, p->visibleStageBounds(), everywhere);
    }
  }

  // Each frame of `clip`, and on each its clues and the clips that lead to clues.
  void visit(Clip& clip, const std::string& where, Place place, bool isContainer) {
    layout_.eachFrame(clip, where, [&](const std::string& at) {
      const std::vector<Clip::Ptr> children = clip.children();
      for (const auto& child : children) {
        const std::string path = at + "/" + (child->name().empty() ? "(unnamed)" : child->name());
        if (child->clue()) check(*child, path, place);
        if (child->isPicture() || child->isText() || !leading_.contains(child->symbol().name)) continue;
        if (isContainer && isZoomView(child->name()))
          layout_.eachFrame(*child, path, [&](const std::string& look) {
            // Frame 2 is the open close-up; every other frame is a look of the spot in the room.
            const Place here = child->currentFrame() == 2 ? Place::CloseUp : Place::Room;
            const std::vector<Clip::Ptr> inner = child->children();
            for (const auto& part : inner) {
              const std::string p = look + "/" + (part->name().empty() ? "(unnamed)" : part->name());
              if (part->clue()) check(*part, p, here);
              if (!part->isPicture() && !part->isText() && leading_.contains(part->symbol().name))
                visit(*part, p, here, false);
            }
          });
        else
          visit(*child, path, place, false);
      }
    });
  }

  void check(const Clip& clue, const std::string& where, Place place) {
    const Rect box = clue.visibleStageBounds();
    if (box.empty()) return;
    std::string framesLeftOut;
    const auto digit = [&](std::size_t i) {
      return i < where.size() && std::isdigit(static_cast<unsigned char>(where[i])) != 0;
    };
    for (std::size_t i = 0; i < where.size(); ++i) {
      if (where[i] == '@' && digit(i + 1))
        while (digit(i + 1)) ++i;
      else
        framesLeftOut += where[i];
    }
    cluesSeen.insert(framesLeftOut);
    const Clip* top = &clue;
    while (top->parent() && top->parent() != &layout_.level()) top = top->parent();
    const int index = layout_.level().childIndex(*top);
    for (const Control& c : controls_) {
      if (c.stackIndex <= index || std::find(c.over.begin(), c.over.end(), place) == c.over.end()) continue;
      if (!box.intersect(c.box).empty())
        found.push_back(where + ": the clue's box " + describe(box) + " lies under " + c.name + " " +
                        describe(c.box));
    }
  }

  LevelLayout& layout_;
  std::set<std::string> leading_;
  std::vector<Control> controls_;
};

class CluePlacement : public testing::TestWithParam<int> {};

TEST_P(CluePlacement, NoClueLiesUnderTheBannerOrTheControls) {
  LevelLayout layout(levelConfig(GetParam()));
  ClueWalk walk(layout);
  walk.all();
  for (const std::string& f : walk.found) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Levels, CluePlacement, testing::Values(1, 2), levelTestName);

TEST(CluePlacement, LevelOneMarksItsClues) {
  // Its nine locks and order puzzles each read their answer from a marked clue.
  LevelLayout layout(levelConfig(1));
  ClueWalk walk(layout);
  walk.all();
  EXPECT_GE(walk.cluesSeen.size(), 9u) << testing::PrintToString(walk.cluesSeen);
}

TEST(CluePlacement, LevelTwoMarksTheCluesOfItsPuzzles) {
  // Each lock, the choice and the order puzzle read their answer from a clue, in a close-up or an
  // inspect window; each must be among the clues the walk sees.
  LevelLayout layout(levelConfig(2));
  ClueWalk walk(layout);
  walk.all();
  const std::vector<std::string> sources = {
      "InWind/in_6/",   // the torch's beam: scene 1's colour lock
      "Clip1/m3/m3_1/",  // the controller's display: scene 2's digit lock
      "InWind/in_10/",  // the plant tag: scene 3's pip lock
      "Clip1/m4/m4_1/",  // the lens on the plaque: scene 3's sky lock
      "InWind/in_9/",   // the photo: scene 5's padlock
      "InWind/in_1/",   // the flask's flower: scene 4's choice
      "InWind/in_2/",   // the journal: scene 5's order
  };
  for (const std::string& source : sources)
    EXPECT_TRUE(std::any_of(walk.cluesSeen.begin(), walk.cluesSeen.end(),
                            [&](const std::string& seen) { return seen.find(source) != std::string::npos; }))
        << source << " among " << testing::PrintToString(walk.cluesSeen);
}

// The walk on a small level of one room: a zoom view m1 whose closed look and open close-up each
// hold one clue, and an inspect window with one, all placed by the case.
struct Case {
  const char* what;
  const char* roomClue;    // a layer of the room's closed look
  const char* closeUpClue;  // a layer of the open close-up
  const char* windowClue;  // a layer of the inspect window
  std::size_t seen;        // clues seen, wherever they are
  std::vector<std::string> expected;  // the start of each report, in order
};

std::string tinyLevel(const Case& c) {
  return std::string(R"({"symbols": {
    "TinyLevel": {"frames": 2, "labels": {"StartPage": 1, "a1": 2}, "layers": [
      {"name": "Clip1", "symbol": "TinyRoom", "frames": 2},
      {"name": "PAN_MC", "symbol": "TinyBox", "frames": 2, "x": 0, "y": 90},
      {"name": "DownBtn", "symbol": "TinyBox", "frames": 2, "x": 152, "y": 528},
      {"name": "MUTE_BTN", "symbol": "TinyBox", "frames": 2, "x": 1070, "y": 10},
      {"name": "InWind", "symbol": "TinyWindow", "frames": 2},
      {"name": "CloseBtn", "symbol": "TinyBox", "frames": 2, "x": 992, "y": 70}]},
    "TinyBox": {"layers": [{"picture": "p.svg", "w": 60, "h": 60}]},
    "TinyRoom": {"layers": [{"name": "m1", "symbol": "TinyZoom"}]},
    "TinyZoom": {"frames": 2, "layers": [
      {"name": "m1_2", "symbol": "TinyLook", "frames": 1},
      {"name": "m1_1", "symbol": "TinyInner", "frames": 2}]},
    "TinyLook": {"frames": 2, "layers": [{"picture": "p.svg", "w": 10, "h": 10, "frames": 1}, )") +
         c.roomClue + R"(]},
    "TinyInner": {"layers": [)" + c.closeUpClue + R"(]},
    "TinyWindow": {"layers": [)" + c.windowClue + R"(]}}})";
}

TEST(CluePlacement, TheWalkFindsEachClueUnderWhatHidesItThere) {
  const char* clear = R"({"picture": "p.svg", "w": 40, "h": 40, "x": 600, "y": 300, "clue": true})";
  const char* unmarked = R"({"picture": "p.svg", "w": 40, "h": 40, "x": 600, "y": 660})";
  const Case cases[] = {
      {"clues clear of everything", clear, clear, clear, 3, {}},
      {"an unmarked picture under the banner", unmarked, unmarked, unmarked, 0, {}},
      {"a room's clue on its second look, under the banner",
       R"({"picture": "p.svg", "w": 40, "h": 40, "x": 600, "y": 600, "frames": 2, "clue": true})", clear, clear, 3,
       {"TinyLevel@a1/Clip1/m1@1/m1_2@2/(unnamed): the clue's box (600, 600) .. (640, 640) lies under the banner"}},
      {"a room's clue where the Down button is, which a room does not show",
       R"({"picture": "p.svg", "w": 40, "h": 40, "x": 160, "y": 540, "clue": true})", clear, clear, 3, {}},
      {"a close-up's clue under the Down button", clear,
       R"({"name": "code", "text": "513", "w": 40, "h": 40, "x": 200, "y": 500, "clue": true})", clear, 3,
       {"TinyLevel@a1/Clip1/m1@2/m1_1/code: the clue's box (200, 500) .. (240, 540) lies under DownBtn"}},
      {"a close-up's clue whose instance reaches under the sound button and the banner", clear,
       R"({"name": "tag", "symbol": "TinyBox", "x": 1100, "y": 40, "clue": true},
          {"symbol": "TinyBox", "x": 700, "y": 690, "clue": true})",
       clear, 4,
       {"TinyLevel@a1/Clip1/m1@2/m1_1/tag: the clue's box (1100, 40) .. (1160, 100) lies under MUTE_BTN",
        "TinyLevel@a1/Clip1/m1@2/m1_1/(unnamed): the clue's box (700, 690) .. (760, 720) lies under the banner"}},
      {"a clue under the inventory panel",
       R"({"picture": "p.svg", "w": 40, "h": 40, "x": 30, "y": 120, "frames": 1, "clue": true})", clear, clear, 3,
       {"TinyLevel@a1/Clip1/m1@1/m1_2@1/(unnamed): the clue's box (30, 120) .. (70, 160) lies under PAN_MC"}},
      {"the window's clue over the sound button, which it covers, but under Close", clear, clear,
       R"({"picture": "p.svg", "w": 120, "h": 40, "x": 960, "y": 40, "clue": true})", 3,
       {"TinyLevel@a1/InWind/(unnamed): the clue's box (960, 40) .. (1080, 80) lies under CloseBtn"}},
  };
  for (const Case& c : cases) {
    ArtFolder folder;
    folder.write("tiny.json", tinyLevel(c));
    LevelConfig config;
    config.symbol = "TinyLevel";
    config.completeAtStart = {{0}};
    LevelLayout layout(config, folder.path());
    ClueWalk walk(layout);
    walk.all();
    ASSERT_EQ(walk.found.size(), c.expected.size()) << c.what << ":\n" << testing::PrintToString(walk.found);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(walk.found[i].rfind(c.expected[i], 0), 0u) << c.what << ": " << walk.found[i];
    EXPECT_EQ(walk.cluesSeen.size(), c.seen) << c.what << ": " << testing::PrintToString(walk.cluesSeen);
  }
}

}  // namespace
}  // namespace lockroom::test

// An open close-up shares the screen with the level's controls: the Down button that backs out of
// it and the top bar (countdown, score, sound, hint, home), and on a phone with the banner.
// Those are drawn above the close-up and take the taps there, so nothing the player must tap in
// a close-up may lie under them, on any frame of the close-up or of what it holds; each whole
// box counts.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/services/banner_size.h"
#include "tests/level/level_layout.h"

namespace lockroom::test {
namespace {

struct Control {
  std::string name;
  Rect box;
};

// The Down button, the top bar's buttons, the countdown's and score's pills (the pictures behind
// their text fields), and the banner's band.
std::vector<Control> controls(Clip& level) {
  std::vector<Control> found{{"the banner", {0, kBannerBandTop, kStageWidth, kBannerHeight}}};
  for (const char* name : {"DownBtn", "MUTE_BTN", "HINT_BTN", "HOME_BTN"})
    if (Clip* c = level.child(name)) found.push_back({name, c->visibleStageBounds()});
  for (const char* name : {"TimeTxt", "Scoretxt"}) {
    Clip* text = level.child(name);
    if (!text) continue;
    Rect pill = text->visibleStageBounds();
    for (const auto& c : level.children())
      if (c->isPicture() && !c->visibleStageBounds().intersect(pill).empty())
        pill = pill.unite(c->visibleStageBounds());
    found.push_back({name, pill});
  }
  return found;
}

bool digitsFrom(const std::string& name, std::size_t from) {
  return name.size() > from &&
         std::all_of(name.begin() + static_cast<long>(from), name.end(), [](char ch) { return std::isdigit(ch); });
}

// A clip the level can arm for taps, which it finds by name: pickups, use spots, the clips it
// taps through, puzzle pieces, and whatever is drawn as a button.
bool tappable(const Clip& c) {
  const std::string& n = c.name();
  if (n.empty()) return false;
  if (c.buttonLook()) return true;
  if (n.starts_with("obj") || n.starts_with("hitMc") || n.starts_with("clickmc")) return true;
  return (n.starts_with("a") || n.starts_with("c") || n.starts_with("m")) && digitsFrom(n, 1);
}

class Walk {
 public:
  Walk(LevelLayout& layout, std::vector<Control> controls) : layout_(layout), controls_(std::move(controls)) {}

  // Every frame of `clip`, and on each the tappable clips it holds, and what they hold in turn.
  void frames(Clip& clip, const std::string& where, int depth) {
    layout_.eachFrame(clip, where, [&](const std::string& at) {
      for (const auto& child : clip.children()) {
        if (child->isPicture() || child->isText()) continue;
        const std::string path = at + "/" + child->name();
        if (tappable(*child)) check(*child, path);
        if (depth > 0) frames(*child, path, depth - 1);
      }
    });
  }

  std::vector<std::string> found;

 private:
  void check(const Clip& c, const std::string& where) {
    const Rect box = c.visibleStageBounds();
    if (box.empty()) return;
    for (const Control& control : controls_)
      if (!box.intersect(control.box).empty())
        found.push_back(where + ": its box " + describe(box) + " lies under " + control.name + " " +
                        describe(control.box));
  }

  LevelLayout& layout_;
  std::vector<Control> controls_;
};

class CloseUpControls : public testing::TestWithParam<int> {};

TEST_P(CloseUpControls, NothingToTapInAnOpenCloseUpLiesUnderTheControlsOrTheBanner) {
  LevelLayout layout(levelConfig(GetParam()));
  for (int scene = 1; scene <= layout.config().sceneCount(); ++scene) {
    Clip* container = layout.scene(scene);
    if (!container) continue;
    Walk walk(layout, controls(layout.level()));
    for (const auto& view : container->children()) {
      if (!view->name().starts_with("m") || view->totalFrames() < 2) continue;
      layout.show(*view, 2);
      const std::string name = view->name() + "_1";
      Clip* inner = view->child(name);
      if (!inner) continue;
      walk.frames(*inner, layout.name() + "@a" + std::to_string(scene) + "/" + container->name() + "/" +
                              view->name() + "@2/" + name, 2);
    }
    for (const std::string& f : walk.found) ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CloseUpControls, testing::Values(1, 2), levelTestName);

}  // namespace
}  // namespace lockroom::test

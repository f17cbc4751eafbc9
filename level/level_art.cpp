#include "level/level_art.h"

#include <string>

namespace lockroom {
namespace {

void declareHomeDialog(ClipRequirement& dialog) { dialog.children({"hmeYesBtn", "hmeNoBtn"}); }

// An inspect window's inner clip as its pattern drives it: it shows on its frame 1 at "a1",
// every step's spot on the step's resting label, the revealed pickups on the last one. Level 1's
// shared use advances by one frame, so its animation label follows "a1" directly.
void declareWindowPattern(ClipRequirement& inner, const WindowPattern& pattern) {
  inner.label("a1", 1);
  for (int l = 2; l <= pattern.labelCount(); ++l) inner.label(sceneLabel(l));
  for (std::size_t i = 0; i < pattern.steps.size(); ++i) {
    const WindowStep& step = pattern.steps[i];
    const std::string rest = sceneLabel(static_cast<int>(2 * i + 1));
    inner.childOn(rest, step.spot);
    if (step.kind == WindowStep::Kind::SharedUse && i == 0) inner.label("a2", 2);
  }
  const std::string last = sceneLabel(pattern.labelCount());
  for (int n : pattern.revealed) inner.childOn(last, "obj" + std::to_string(n) + "_0");
}

void declareScene(ClipRequirement& levelClip, const LevelConfig& level, int scene) {
  const std::string label = sceneLabel(scene);
  const auto on = [&](std::string_view name) -> ClipRequirement& { return levelClip.childOn(label, name); };

  on("TimeTxt").textField();
  on("Scoretxt").textField();
  on("sizetxt").textField();
  on("Clip" + std::to_string(scene));
  levelClip.childrenOn(label, {"LeftBtn", "RightBtn", "UpBtn", "DownBtn"});

  ClipRequirement& mute = on("MuteMc");
  mute.child("bg_snd").frames(2);
  mute.child("e_snd").frames(2);
  mute.children({"cls", "rateBtn"});
  on("MUTE_BTN");
  on("HOME_BTN");
  declareHomeDialog(on("HomeMc"));
  on("HINT_BTN");
  on("watch_vid");
  on("popUp").child("okBtn");

  // Window w on its frame w under "a<w>", with its inner clip in_<w>; closed on "empty".
  ClipRequirement& window = on("InWind");
  window.label("empty");
  for (int w = 1; w <= level.windowCount(); ++w) {
    window.label(sceneLabel(w), w);
    ClipRequirement& inner = window.childOn(w, "in_" + std::to_string(w));
    for (const WindowPattern& pattern : level.windowPatterns)
      if (pattern.window == w) declareWindowPattern(inner, pattern);
  }
  on("CloseBtn");

  ClipRequirement& panel = on("PAN_MC");
  panel.children({"Up_Arr", "Down_Arr"});
  ClipRequirement& content = panel.child("CONT_MC");
  for (int n = 1; n <= level.GAME_Total; ++n) content.child("md" + std::to_string(n)).frames(2);
  for (int i = 0; i < level.GAME_Total; ++i) content.child("nn" + std::to_string(i));
  on("called").frames(level.GAME_Total);
}

}  // namespace

void declareLevelArt(ArtRequirements& need, const LevelConfig& level) {
  need.clip(level.symbol);
  ClipRequirement& clip = need.clip(level.clipPath);
  clip.label("StartPage", 1);
  for (int s = 1; s <= level.sceneCount(); ++s) clip.label(sceneLabel(s), s + 1);
  clip.label("FinalPage");

  clip.childOn("StartPage", "play_btn");
  clip.childOn("StartPage", "loadbtn").frames(2);
  clip.childOn("StartPage", "rateBtn");

  for (int s = 1; s <= level.sceneCount(); ++s) declareScene(clip, level, s);

  clip.childOn("FinalPage", "total_txt").textField();
  clip.childrenOn("FinalPage", {"again_btn", "HOME_BTN", "rateBtn", "NextLevel"});
  declareHomeDialog(clip.childOn("FinalPage", "HomeMc"));

  // The end-of-level ad clip that the final page puts back at rest.
  need.clip("Main@a5/nMc").label("a1");
  need.sound("Button").sound("bgSound");
}

}  // namespace lockroom

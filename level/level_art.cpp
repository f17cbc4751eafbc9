/*
 * Lists the clips, labels, frame counts and sounds a level needs, so that its art can be checked
 * against them. declareLevelArt sets out the page and scene labels, then has declareScene ask for
 * the parts of each scene under that scene's label, and ends with the final page, the content's
 * own art and the sounds. Counts come from the LevelConfig, so a level with more scenes, windows
 * or items asks for more without a change here.
 */
#include "level/level_art.h"

#include <string>

#include "level/content_art.h"

namespace lockroom {
namespace {

void declareHomeDialog(ClipRequirement& dialog) { dialog.children({"hmeYesBtn", "hmeNoBtn"}); }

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
    // A window without content still needs its label and inner clip, but nothing inside that clip
    // is asked for.
    if (const InspectWindow* content = level.content ? level.content->window(w) : nullptr) {
      inner.ownedBy("inspect window " + std::to_string(w) + " of " + level.className);
      declareChainNumbers(inner, level, content->chain);
      declareChainArt(inner, content->chain);
    }
  }
  on("CloseBtn");

  ClipRequirement& panel = on("PAN_MC");
  panel.children({"Up_Arr", "Down_Arr", "more_after", "more_before"});
  ClipRequirement& content = panel.child("CONT_MC");
  for (int n = 1; n <= level.GAME_Total; ++n) content.child("md" + std::to_string(n)).frames(2);
  // Numbered from 0, unlike md: for three items the panel needs md1 to md3 and nn0 to nn2.
  for (int i = 0; i < level.GAME_Total; ++i) content.child("nn" + std::to_string(i));
  on("called").frames(level.GAME_Total);

  // The scene's own pickups and extras.
  ClipRequirement& container = on("Clip" + std::to_string(scene));
  const auto& lying = level.scenePickups;
  // The list starts at 0, so scene 1 reads entry 0. It may be shorter than the number of scenes;
  // those past its end have no pickups.
  if (scene <= static_cast<int>(lying.size()))
    for (ItemId item : lying[static_cast<std::size_t>(scene - 1)]) container.child(pickupName(item));
  for (const SceneExtra& extra : level.sceneExtras)
    if (extra.scene == scene) container.child(extra.name);
}

}  // namespace

void declareLevelArt(ArtRequirements& need, const LevelConfig& level) {
  need.clip(level.symbol);
  ClipRequirement& clip = need.clip(level.clipPath);
  clip.label("StartPage", 1);
  // StartPage takes frame 1, which puts scene 1 on frame 2 and scene 4 on frame 5. FinalPage is
  // asked for by name alone, with no fixed frame.
  for (int s = 1; s <= level.sceneCount(); ++s) clip.label(sceneLabel(s), s + 1);
  clip.label("FinalPage");

  clip.childOn("StartPage", "play_btn");
  clip.childOn("StartPage", "loadbtn").frames(2);
  clip.childOn("StartPage", "rateBtn");

  for (int s = 1; s <= level.sceneCount(); ++s) declareScene(clip, level, s);

  clip.childOn("FinalPage", "total_txt").textField();
  clip.childrenOn("FinalPage", {"again_btn", "HOME_BTN", "rateBtn", "NextLevel"});
  declareHomeDialog(clip.childOn("FinalPage", "HomeMc"));

  declareContentArt(need, level);
  need.sound("Button").sound("bgSound");
}

}  // namespace lockroom

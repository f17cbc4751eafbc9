#include "app/shell_art.h"

#include <string>

namespace lockroom {

void declareShellArt(ArtRequirements& need, const ShellLevels& levels) {
  // The main clip starts on its first frame, which is the loader screen.
  need.clip("Main").label("a1", 1).labels({"a2", "a3", "a4", "a5"});

  // The exit dialog can open on every screen.
  for (const char* screen : {"a1", "a2", "a3", "a4", "a5"})
    need.clip(std::string("Main@") + screen + "/ext_level").children({"exYes", "exNo"});

  // Loader: its first frame stays up for a second, so "a1" must be where it comes into view.
  need.clip("Main@a1/mainloadmc").label("a1", 1).labels({"a2", "a3", "a4"});

  need.clip("Main").childrenOn("a2", {"play_btn", "rateBtn"});
  need.clip("Main").childrenOn("a3", {"next_btns", "rateBtn", "PrivacyClip"});

  // Level buttons: frame 1 open, frame 2 locked.
  for (const ShellLevel& level : levels) need.clip("Main@a4/" + level.button).frames(2);
  need.clip("Main@a4/level_ad").children({"levelYes", "levelNo"});

  need.clip("Main@a5/Loadpan_mc").label("a1");
  // StartGameMc is stopped at the level's number as a frame, then driven by its labels.
  auto& container = need.clip("Main@a5/StartGameMc");
  for (const ShellLevel& level : levels) {
    const std::string label = "a" + std::to_string(level.number);
    container.label(label, level.number);
    container.childOn(label, level.clip);
  }
  auto& nMc = need.clip("Main@a5/nMc");
  nMc.labels({"a1", "a2"});
  nMc.childOn("a2", "ins").labels({"a1", "a2", "a3", "a4"});

  need.sound("Button");
}

}  // namespace lockroom

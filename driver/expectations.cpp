/*
 * Tests one expectation of a script against the running session and says in words what was found,
 * whether it held or not. `checkExpectation` sorts by kind: clip expectations are resolved on the
 * stage, level and shell ones go through the application's probes, and the rest are answered from
 * the session's services, input state or data folder. Something that is not there, such as a clip,
 * a level or a flag, gives a failed result with its own reason, so a script can tell it from a
 * wrong value.
 */
#include "driver/expectations.h"

#include <cmath>
#include <cstdlib>

#include "app/probes.h"
#include "driver/clip_paths.h"
#include "platform/runtime/parse_number.h"

namespace lockroom {

namespace {

bool sameNumber(double a, double b) { return std::abs(a - b) <= 1e-6; }

CheckResult result(bool holds, std::string found) { return {holds, std::move(found)}; }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string labelOf(const Clip& c) {
  const std::string label = c.currentLabel();
  return label.empty() ? "no label" : "label " + inQuotes(label);
}

// Why a clip is not shown: itself or the nearest hidden ancestor.
std::string hiddenReason(const Clip& c) {
  // Starts at the clip itself, so its own hiding is reported before an ancestor's, and the nearest
  // hidden ancestor is the one named.
  for (const Clip* a = &c; a; a = a->parent())
    if (!a->visible()) return a == &c ? "hidden" : "hidden: " + clipPath(*a) + " is hidden";
  // Reached when nothing in the chain is hidden though the clip is not shown; there is no ancestor
  // to name.
  return "hidden";
}

std::string shownState(const Clip& c) { return c.shownOnStage() ? "visible" : hiddenReason(c); }

CheckResult checkClip(const Expectation& e, AppSession& session) {
  const PathLookup found = resolveClipPath(session.stage().root(), e.path);
  // Handled before the null test, because this is the one kind for which a missing clip is
  // success.
  if (e.kind == ExpectKind::Absent)
    return found.clip ? result(false, "present (" + shownState(*found.clip) + ")") : result(true, found.missing);
  if (!found.clip) return result(false, found.missing);
  const Clip& c = *found.clip;
  switch (e.kind) {
    case ExpectKind::Label:
      return result(c.currentLabel() == e.name, labelOf(c) + " (frame " + std::to_string(c.currentFrame()) + ")");
    case ExpectKind::Frame:
      // The cast drops any fraction of the expected value, so frames are compared as whole
      // numbers.
      return result(c.currentFrame() == static_cast<int>(e.value),
                    "frame " + std::to_string(c.currentFrame()) + " (" + labelOf(c) + ")");
    case ExpectKind::Visible:
      return result(c.shownOnStage(), shownState(c));
    case ExpectKind::Hidden:
      // Goes by what is seen, not by the clip's own flag: a visible clip inside a hidden parent
      // counts as hidden, and the message names the parent.
      return result(!c.shownOnStage(), shownState(c));
    case ExpectKind::Text:
      // Fails even when the expected text is empty, so a clip of another sort cannot pass for an
      // empty field.
      if (!c.isText()) return result(false, "not a text field");
      return result(c.text() == e.name, "text " + inQuotes(c.text()));
    case ExpectKind::At:
      return result(sameNumber(c.x(), e.x) && sameNumber(c.y(), e.y),
                    "at " + formatNumber(c.x()) + " " + formatNumber(c.y()));
    case ExpectKind::X:
      return result(sameNumber(c.x(), e.value), "x " + formatNumber(c.x()));
    case ExpectKind::Y:
      return result(sameNumber(c.y(), e.value), "y " + formatNumber(c.y()));
    default:
      return result(false, "not a clip expectation");
  }
}

// Asks step by step: probes with a shell, then a running level, then the value. A check made too
// early therefore fails with the stage that was not reached.
CheckResult checkLevel(const Expectation& e, const Application& app) {
  const GameProbes* probes = probesOf(&app);
  if (!probes || !probes->hasShell()) return result(false, "not available yet");
  const LevelProbe* level = probes->runningLevel();
  if (!level) return result(false, "no level is running");
  switch (e.kind) {
    case ExpectKind::Flag: {
      const auto v = level->flag(e.index);
      // A flag that does not exist is kept apart from one that is 0, so expecting 0 of an unknown
      // index fails.
      if (!v) return result(false, "no flag " + std::to_string(e.index));
      return result(*v == static_cast<int>(e.value), "flag " + std::to_string(e.index) + " is " + std::to_string(*v));
    }
    case ExpectKind::Item: {
      // `!taken` asks whether the item exists, `*taken` whether it was taken.
      const auto taken = level->itemTaken(e.index);
      if (!taken) return result(false, "no item " + std::to_string(e.index));
      return result(*taken == e.on, "item " + std::to_string(e.index) + (*taken ? " taken" : " untaken"));
    }
    case ExpectKind::Panel: {
      const auto items = level->panel();
      std::string found = "panel";
      for (int n : items) found += " " + std::to_string(n);
      if (items.empty()) found += " empty";
      // The whole panel has to match; one item more or less fails. Items 4 and 7 are reported as
      // "panel 4 7".
      return result(items == e.items, found);
    }
    case ExpectKind::Zoom: {
      const auto v = level->zoom(e.scene, e.index);
      const std::string which = "zoom " + std::to_string(e.scene) + " " + std::to_string(e.index);
      if (!v) return result(false, "no " + which);
      return result(*v == static_cast<int>(e.value), which + " is " + std::to_string(*v));
    }
    default:
      return result(false, "not a level expectation");
  }
}

CheckResult checkShell(const Expectation& e, const Application& app) {
  const GameProbes* probes = probesOf(&app);
  if (!probes || !probes->hasShell()) return result(false, "not available yet");
  const auto value = probes->shellFlag(e.name);
  if (!value) return result(false, "no shell flag " + inQuotes(e.name));
  const std::string found = e.name + " is " + *value;
  // Shell flags come as text. Without an expected number the text must be exactly "true" or
  // "false"; with one it is parsed, so "2.50" matches 2.5, and text that is no number fails.
  if (!e.shellNumber) return result(*value == (e.on ? "true" : "false"), found);
  const auto v = parseDecimal(*value);
  return result(v && sameNumber(*v, *e.shellNumber), found);
}

std::string playingNow(const RecordingSound& sound) {
  const auto names = sound.playing();
  if (names.empty()) return "silent";
  std::string found = "playing";
  // The first name follows a space and later ones a comma, as in "playing theme, click".
  for (std::size_t i = 0; i < names.size(); ++i) found += (i ? ", " : " ") + names[i];
  return found;
}

std::string times(int n) { return n == 1 ? "1 time" : std::to_string(n) + " times"; }

}  // namespace

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a
// kind added later.
CheckResult checkExpectation(const Expectation& e, AppSession& session) {
  const Application* app = session.app();
  switch (e.kind) {
    case ExpectKind::Label:
    case ExpectKind::Frame:
    case ExpectKind::Visible:
    case ExpectKind::Hidden:
    case ExpectKind::Absent:
    case ExpectKind::Text:
    case ExpectKind::At:
    case ExpectKind::X:
    case ExpectKind::Y:
      return checkClip(e, session);
    case ExpectKind::Input: {
      const bool on = session.stage().inputOn();
      return result(on == e.on, on ? "input on" : "input off");
    }
    case ExpectKind::Flag:
    case ExpectKind::Item:
    case ExpectKind::Panel:
    case ExpectKind::Zoom:
      // The application is null until the session has started one. Clip checks do without it,
      // since they ask the stage.
      if (!app) return result(false, "not available yet");
      return checkLevel(e, *app);
    case ExpectKind::Shell:
      if (!app) return result(false, "not available yet");
      return checkShell(e, *app);
    case ExpectKind::Store: {
      // Looks in the data folder, not through the session's store provider, so what counts is what
      // has reached the disk.
      const bool record = SqliteStoreProvider::recordOnDisk(session.dataDir(), e.name);
      return result(record == e.on, "store " + e.name + (record ? " holds a record" : " is empty"));
    }
    case ExpectKind::SoundPlaying:
      // The verdict concerns the named sound; the message lists everything playing.
      return result(session.sound().playingNow(e.name), playingNow(session.sound()));
    case ExpectKind::SoundSilent:
      return result(session.sound().silent(), playingNow(session.sound()));
    case ExpectKind::SoundPlayed: {
      const int n = session.sound().playCount(e.name);
      return result(n == static_cast<int>(e.value), e.name + " played " + times(n));
    }
    case ExpectKind::Opened: {
      const auto& pages = session.browser().pages();
      std::string found = pages.empty() ? "no page opened" : std::to_string(pages.size()) + " opened:";
      for (const auto& page : pages) found += " " + page;
      // Compares the number of pages only; their addresses are listed in the message for the
      // reader.
      return result(static_cast<int>(pages.size()) == static_cast<int>(e.value), found);
    }
    case ExpectKind::Ads: {
      const FakeAds* ads = session.ads();
      // Without the service even an expected count of 0 fails, since no calls could have been
      // counted.
      if (!ads) return result(false, "no advertising service (run with --ads fake)");
      const int n = ads->calls(e.name);
      return result(n == static_cast<int>(e.value), e.name + " " + times(n));
    }
    case ExpectKind::Exited:
    case ExpectKind::Running: {
      const bool exited = session.exited();
      // One comparison serves both kinds: for Running the right side is false, so it holds while
      // `exited` is false.
      return result(exited == (e.kind == ExpectKind::Exited), exited ? "exited" : "running");
    }
  }
  return result(false, "unknown expectation");
}

}  // namespace lockroom

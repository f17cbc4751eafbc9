/*
 * Plays the game at random from a seed and collects broken invariants as failures. A run starts a
 * session on a fresh data folder, may replay part of a walkthrough, and then repeats one step: act
 * at random, or walk back into the level after too long outside it, and check. The actions go into
 * a short rolling record that each failure prints. The checks compare the running level with what
 * was remembered of it since it was first seen settled, so that memory is dropped whenever the
 * session or the level object changes or a page is reached where a new game may begin.
 */
#include "tests/random_play/random_play.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "app/probes.h"
#include "driver/app_session.h"
#include "driver/clip_paths.h"
#include "driver/expectations.h"
#include "driver/script.h"
#include "driver/tap_aim.h"
#include "levels/game.h"
#include "platform/art/art_loader.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStepsKept = 40;     // the steps shown before a failure
constexpr int kShellStepsBeforeEntry = 10;  // steps spent outside a level before going back in
// Twenty seconds on the session's clock, not of real time. It bounds settle() and the replayed
// Until, so a clip that plays for ever cannot hang a run.
constexpr Micros kSettleLimit = 20 * 1000 * kMillis;

// Loaded on first use and then shared, as a player only keeps a const reference. If loading
// throws, the static stays uninitialised and the next call tries again.
const ClipLibrary& shippedArt() {
  static const std::unique_ptr<ClipLibrary> library = [] {
    auto lib = std::make_unique<ClipLibrary>();
    const auto errors = loadArt(openAssetFolder(LOCKROOM_ART_DIR), *lib);
    if (!errors.empty()) throw std::runtime_error("the shipped art does not load: " + errors.front().describe());
    return lib;
  }();
  return *library;
}

// What is known of one life of a level object: from the moment it was first seen settled.
struct LevelHistory {
  // Compared by address only, to notice that another level object is running.
  const LevelProbe* level = nullptr;
  // Set by learn(); until then flags, items and panel are not compared.
  bool known = false;
  // The highest value seen of each flag, by number.
  std::map<int, int> flags;
  std::set<int> taken;
  // Items already in the panel when the level is learnt get negative values, older than any step:
  // a panel of 7, 4 gives item 7 the value -1 and item 4 the value -2.
  std::map<int, long> takenAt;  // item -> step it was first seen taken
  std::set<int> used;           // items that were in the panel and left it
  // The panel at the previous check; an item in it that is missing now has been used.
  std::vector<int> lastPanel;
};

// Holds one session at a time. A restart replaces the session but keeps the data folder, so the
// next start finds what the last one wrote there. The destructor deletes the folder, which is why
// a player cannot be copied.
class RandomPlayer {
 public:
  explicit RandomPlayer(const RandomPlayOptions& options)
      : options_(options), rng_(options.seed), library_(shippedArt()) {
    // Tells apart the folders of several players in one process, which share the process id.
    static int serial = 0;
    // Saves are synced to disk; a memory file system keeps long runs from waiting on it.
    std::error_code ec;
    // The overload with an error code answers false where /dev/shm does not exist, instead of
    // throwing.
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    dataDir_ = base / ("lockroom-random-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    levelPath_ = "StartGameMc/MainGameMc" + std::to_string(options.level);
  }
  ~RandomPlayer() {
    // The session goes before its folder does, and the error code keeps a failed removal from
    // throwing out of the destructor.
    session_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  RandomPlayer(const RandomPlayer&) = delete;
  RandomPlayer& operator=(const RandomPlayer&) = delete;

  RandomPlayResult run() {
    startSession();
    playPrefix();
    // The counter is the result's own field because fail() and checkMarks() read the current step
    // from it.
    for (result_.steps = 0; result_.steps < options_.steps; ++result_.steps) {
      if (session_->exited()) {
        note("restart  # the application exited");
        startSession();
      }
      const LevelProbe* level = runningLevel();
      // Counts steps in a row that began with no level running. Ten of them act at random in the
      // shell; the eleventh walks back in.
      outside_ = level ? 0 : outside_ + 1;
      if (outside_ > kShellStepsBeforeEntry) {
        enterLevel();
        outside_ = 0;
      } else {
        act();
      }
      // A random tap may have opened the other level, so a step counts only while this level's own
      // clip is on the stage.
      if (runningLevel() && resolveClipPath(stage().root(), levelPath_).clip) {
        ++result_.levelSteps;
        noteProgress(*runningLevel());
      }
      check();
      // One check can add several failures, so the list may end up a little longer than ten.
      if (result_.failures.size() >= 10) break;
    }
    return result_;
  }

 private:
  // --- the session and its clock ---

  void startSession() {
    // The old session is destroyed before the new one is built, since both use the same data
    // folder.
    session_.reset();
    session_ = std::make_unique<AppSession>(library_, dataDir_.string(), true, networkUp_);
    std::string problem;
    if (!session_->start(createGame, problem)) fail("the game did not start: " + problem);
    // What follows mirrors the old session and must start again with the new one. Were faultsSeen_
    // left at 3, the first three faults of the new session would go unreported. networkUp_ is kept
    // on purpose: it was handed to the new session above.
    history_ = LevelHistory{};
    focused_ = true;
    faultsSeen_ = 0;
    showsSeen_ = 0;
    fullScreenAd_ = false;
  }

  Stage& stage() { return session_->stage(); }
  Scheduler& clock() { return session_->scheduler(); }

  // Null when there are no probes, no shell yet or no level running; callers test for it before
  // each use.
  const LevelProbe* runningLevel() const {
    const GameProbes* probes = probesOf(session_->app());
    return probes && probes->hasShell() ? probes->runningLevel() : nullptr;
  }

  // Goes from one due time to the next instead of jumping to t, so that it can stop once the
  // application has exited. With work due at 10 and 30 and t at 20, it stops at 10 and then at 20.
  void advanceTo(Micros t) {
    while (!session_->exited()) {
      const auto next = clock().nextDue();
      if (!next || *next >= t) {
        clock().advanceTo(t);
        return;
      }
      clock().advanceTo(*next);
    }
  }
  void waitMs(int ms) { advanceTo(clock().now() + ms * kMillis); }

  bool settled() {
    return !stage().anyPlaying() && !clock().tweening() && !clock().delaysPending();
  }

  // Gives up silently at the limit or when the application exits, so returning does not mean
  // settled; check() asks settled() again.
  void settle() {
    const Micros start = clock().now();
    while (!settled() && !session_->exited() && clock().now() - start < kSettleLimit)
      advanceTo(clock().nextFrameTick());
  }

  // --- random choices ---

  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  // Tenths of a unit, from 0 to 1279.9 across and 0 to 719.9 down. Braces fix the order of the two
  // draws, x before y, so a seed gives the same point with every compiler; function arguments
  // would not.
  Point anyPoint() { return {below(12800) / 10.0, below(7200) / 10.0}; }

  // A clip that is hidden or has taps off shuts out everything below it as well.
  void collectTappable(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible() || !c.tapsEnabled()) return;
    if (c.hasTapHandlers() || c.hasPressHandlers()) out.push_back(&c);
    for (const auto& child : c.children()) collectTappable(*child, out);
  }

  std::optional<Point> tappablePoint() {
    if (!stage().root()) return std::nullopt;
    std::vector<Clip*> clips;
    collectTappable(*stage().root(), clips);
    // A player mostly plays the room: its spots, close-ups and items, and the icons of the
    // panel; the more often, the likelier a tap leads on.
    if (chance(80)) {
      std::vector<Clip*> room;
      for (Clip* c : clips) {
        const std::string path = clipPath(*c);
        const bool walks = path.ends_with("RightBtn") || path.ends_with("LeftBtn") || path.ends_with("DownBtn");
        // The weight is the number of copies put in the list. One obj clip and two walking buttons
        // make 12 + 2 + 2 = 16 entries, so the obj clip is drawn 12 times in 16. Zero leaves a
        // clip out. The obj test comes first, so such a clip keeps its 12 inside CONT_MC too.
        int weight = 0;
        if (c->name().starts_with("obj")) weight = 12;
        else if (path.find("/CONT_MC/") != std::string::npos) weight = 4;
        else if (walks || path.find("/Clip") != std::string::npos) weight = 2;
        room.insert(room.end(), static_cast<std::size_t>(weight), c);
      }
      // With nothing of the room to tap, the choice falls back to all the clips found.
      if (!room.empty()) clips = std::move(room);
    }
    // Mostly what a tap can reach now, as a player aims; sometimes whatever has a handler.
    const bool reachable = chance(85);
    // An entry that offers no point is erased and another is drawn, so the loop ends after at most
    // as many draws as there are entries. Only the drawn copy goes, so a weighted clip may be
    // tried again.
    while (!clips.empty()) {
      const std::size_t i = static_cast<std::size_t>(below(static_cast<int>(clips.size())));
      if (reachable) {
        if (auto p = aimStrictTap(stage(), *clips[i]).point) return p;
      } else if (auto p = aimLooseTap(*clips[i])) {
        return p;
      }
      clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return std::nullopt;
  }

  // --- the steps ---

  void tapAt(Point p) {
    note("tap-at " + formatNumber(p.x) + " " + formatNumber(p.y));
    stage().tap(p);
  }

  void act() {
    if (!focused_ && chance(30)) return setFocus(true);  // back to the game before long
    // The limits below are cumulative: aimed taps 34%, blind taps 12%, presses 6%, waits 20%,
    // settling 10%, keys 3%, focus 4%, network 3%, advertisements 7.5%, restarts 0.5%. Moving one
    // limit changes the share of both its neighbours.
    const int roll = below(1000);  // in tenths of a percent
    if (roll < 340) {
      if (auto p = tappablePoint()) return tapAt(*p);
      return tapAt(anyPoint());
    }
    if (roll < 460) return tapAt(anyPoint());
    if (roll < 520) {
      // A finger that stays down a while, and may come up somewhere else.
      const Point down = tappablePoint().value_or(anyPoint());
      const Point up = chance(70) ? down : anyPoint();
      const int ms = below(400);
      note("# press at " + formatNumber(down.x) + " " + formatNumber(down.y) + ", released at " +
           formatNumber(up.x) + " " + formatNumber(up.y) + " " + std::to_string(ms) + " ms later");
      stage().pointerDown(down);
      waitMs(ms);
      // The application may have exited while the finger was down.
      if (!session_->exited()) stage().pointerUp(up);
      return;
    }
    if (roll < 720) {
      const int ms = chance(70) ? below(800) : below(6000);
      note("wait " + std::to_string(ms));
      return waitMs(ms);
    }
    if (roll < 820) {
      note("settle");
      return settle();
    }
    if (roll < 850) {
      static constexpr DeviceKey kKeys[] = {DeviceKey::Back, DeviceKey::Menu, DeviceKey::Search};
      static constexpr const char* kNames[] = {"back", "menu", "search"};
      const int k = below(3);
      note(std::string("key ") + kNames[k]);
      stage().step([&] { session_->events().key(kKeys[k]); });
      return;
    }
    if (roll < 890) {
      return setFocus(!focused_);
    }
    if (roll < 920) {
      // Remembered here as well as sent, so that a restart begins with the same network state.
      networkUp_ = chance(60);
      note(networkUp_ ? "network up" : "network down");
      stage().step([&] { session_->network().set(networkUp_); });
      return;
    }
    if (roll < 995) {
      static constexpr AdKind kKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Reward};
      static constexpr const char* kKindNames[] = {"banner", "interstitial", "reward"};
      static constexpr const char* kEvents[] = {"loaded", "failed", "closed", "finished"};
      const int k = below(3), e = below(4);
      note(std::string("ad ") + kKindNames[k] + " " + kEvents[e]);
      FakeAds* ads = session_->ads();
      if (ads) stage().step([&] { ads->deliver(kKinds[k], kEvents[e]); });
      // A banner does not cover the game, and "loaded" uncovers nothing. This is cleared after the
      // delivery; if the delivery itself leads to a new show, trackFullScreenAds() sets it again
      // in the check that follows.
      if (ads && kKinds[k] != AdKind::Banner && std::string_view(kEvents[e]) != "loaded") fullScreenAd_ = false;
      return;
    }
    note("restart");
    startSession();
  }

  // Gaining the focus takes two events, in this order and each in a step of its own; losing it
  // takes one.
  void setFocus(bool on) {
    focused_ = on;
    note(on ? "focus gained" : "focus lost");
    if (on) {
      stage().step([&] { session_->events().activate(); });
      stage().step([&] { session_->events().stageActivate(); });
    } else {
      stage().step([&] { session_->events().deactivate(); });
    }
  }

  // --- the walkthrough's prefix ---

  void playPrefix() {
    if (options_.walkthrough.empty()) return;
    const ParsedScript parsed = readScript(options_.walkthrough);
    if (parsed.error) return fail("the walkthrough does not parse: " + parsed.error->describe());
    const auto& commands = parsed.script.commands;
    // The added 1 makes both ends possible: of 10 commands, anything from none to all 10 is
    // replayed.
    const std::size_t upto = static_cast<std::size_t>(below(static_cast<int>(commands.size()) + 1));
    std::size_t done = 0;
    while (done < upto && !session_->exited() && replay(commands[done])) ++done;
    // A command that cannot be carried out is no failure; the prefix ends there and the random
    // play goes on from that state.
    result_.prefixLines = static_cast<long>(done);
    note("# the first " + std::to_string(done) + " commands of " + options_.walkthrough);
    // The prefix is checked once, at its end, and not after each command.
    check();
  }

  // Runs a line of the walkthrough as the driver would; false when it cannot be carried out.
  bool replay(const Command& c) {
    note(c.source);
    switch (c.kind) {
      case CommandKind::Tap:
      case CommandKind::Press: {
        const PathLookup found = resolveClipPath(stage().root(), c.path);
        if (!found.clip) return false;
        // Press is replayed as a plain tap. A clip that cannot be reached now ends the prefix.
        const TapAim aim = aimStrictTap(stage(), *found.clip);
        if (!aim.point) return false;
        stage().tap(*aim.point);
        return true;
      }
      case CommandKind::TryTap: {
        const PathLookup found = resolveClipPath(stage().root(), c.path);
        if (!found.clip) return false;
        // Unlike Tap, this goes on when there is no point to tap; only a missing clip ends the
        // prefix.
        if (auto p = aimLooseTap(*found.clip)) stage().tap(*p);
        return true;
      }
      case CommandKind::TapAt:
        stage().tap({c.x, c.y});
        return true;
      case CommandKind::Wait:
        advanceTo(clock().now() + c.duration);
        return true;
      case CommandKind::Settle:
        settle();
        return true;
      case CommandKind::Until: {
        const Micros start = clock().now();
        // Tested before any time passes, so an expectation that already holds costs none.
        while (!checkExpectation(c.expectation, *session_).holds) {
          if (session_->exited() || clock().now() - start > kSettleLimit) return false;
          advanceTo(clock().nextFrameTick());
        }
        return true;
      }
      case CommandKind::Key:
        stage().step([&] { session_->events().key(c.key); });
        return true;
      case CommandKind::Focus:
        setFocus(c.on);
        return true;
      case CommandKind::Network:
        networkUp_ = c.on;
        stage().step([&] { session_->network().set(c.on); });
        return true;
      case CommandKind::Restart:
        startSession();
        return true;
      case CommandKind::Ad:
      case CommandKind::Shot:
      case CommandKind::Expect:
        return true;  // what the walkthrough checks is its own test's business
    }
    return true;
  }

  // The shell's way into the level from wherever the play stands: the deepest of its buttons
  // that can be tapped now, again and again, until the level runs.
  void enterLevel() {
    // Focus comes first, as the random steps may have left the game without it.
    if (!focused_) setFocus(true);
    const std::string n = std::to_string(options_.level);
    for (int attempt = 0; attempt < 40 && !runningLevel() && !session_->exited(); ++attempt) {
      std::vector<std::string> ways = {levelPath_ + "/play_btn", "L" + n, "next_btns", "play_btn"};
      // Left out about one time in five, so that play_btn of the same clip gets its turn when both
      // can be tapped.
      if (chance(80)) ways.insert(ways.begin(), levelPath_ + "/loadbtn");
      // Always lands ahead of next_btns and the last play_btn. With loadbtn in front it also comes
      // before L2; without loadbtn it comes just after it.
      if (options_.level == 2) ways.insert(ways.begin() + 2, "level_ad/levelYes");
      bool tapped = false;
      for (const std::string& path : ways) {
        const PathLookup found = resolveClipPath(stage().root(), path);
        if (!found.clip) continue;
        const TapAim aim = aimStrictTap(stage(), *found.clip);
        if (!aim.point) continue;
        note("tap " + path);
        stage().tap(*aim.point);
        tapped = true;
        break;
      }
      note("wait 500");
      waitMs(tapped ? 500 : 1000);
    }
  }

  // How far the play got: what a run covered is only worth as much as this.
  void noteProgress(const LevelProbe& level) {
    // Flags and items are numbered from 1, and the first number without a value ends the list.
    for (int n = 1; level.flag(n); ++n)
      if (*level.flag(n) != 0) everSet_.insert(n);
    for (int n = 1; level.itemTaken(n); ++n)
      if (*level.itemTaken(n)) everTaken_.insert(n);
    // These sets outlive restarts and new games, unlike the history, so a flag set in two lives
    // counts once.
    result_.flagsSet = static_cast<int>(everSet_.size());
    result_.itemsTaken = static_cast<int>(everTaken_.size());
  }

  // --- the invariants ---

  void note(const std::string& line) {
    recent_.push_back(line);
    if (recent_.size() > kStepsKept) recent_.pop_front();
  }

  void fail(const std::string& what) {
    // Each text is reported once per run, so an invariant that stays broken does not use up the
    // ten places. The step number is added later and plays no part in the comparison.
    if (!reported_.insert(what).second) return;
    std::ostringstream out;
    out << "step " << result_.steps << " (level " << options_.level << ", seed " << options_.seed
        << ", the level clip at \"" << levelLabel() << "\", the shell at \"" << shellLabel() << "\"): " << what
        << "\n  the steps before it, as a script:\n";
    for (const auto& line : recent_) out << "    " << line << "\n";
    result_.failures.push_back(out.str());
  }

  void check() {
    // Comes before the exit test, so that an exception in the step that ended the application is
    // still reported. Of several new faults only the last is described.
    if (const std::size_t faults = stage().faults().count(); faults > faultsSeen_) {
      faultsSeen_ = faults;
      fail(stage().faults().last().running + " threw an exception (" + stage().faults().last().error + ")");
    }
    if (session_->exited()) return;
    const bool quiet = settled();
    const LevelProbe* level = runningLevel();
    // The start and final pages are where a new game may begin: what was known starts again.
    const std::string page = levelLabel();
    if (level != history_.level || page == "StartPage" || page == "FinalPage") {
      history_ = LevelHistory{};
      history_.level = level;
    }
    // Must run before the input test, so that an advertisement put up by this very step already
    // excuses input being off.
    trackFullScreenAds();
    // A game without the focus, or under a full-screen advertisement, is not where taps land.
    if (quiet && focused_ && !fullScreenAd_ && !inEnding()) {
      ++result_.settledChecks;
      if (!stage().inputOn()) fail("input is off once everything has settled");
    }
    if (!level) return;
    // Needs no history, so it runs on every page of the level and before anything is learnt.
    checkSelection();
    if (page == "StartPage" || page == "FinalPage") return;
    if (!history_.known) {
      // The check that learns compares nothing; comparing starts with the next one.
      if (quiet) learn(*level);
      return;
    }
    // Marks go before the panel: checkMarks() enters newly taken items in the history, and without
    // that checkPanel() would report them as in the panel but not taken.
    checkMarks(*level);
    checkPanel(*level, quiet);
  }

  // A show request of an interstitial or a rewarded video puts the advertisement over the game
  // until the service says it closed or failed.
  void trackFullScreenAds() {
    FakeAds* ads = session_->ads();
    if (!ads) return;
    // A show request that meets nothing loaded shows nothing on a phone.
    const int shows = ads->calls("interstitial-show") + ads->calls("reward-show") - ads->emptyShows();
    if (shows > showsSeen_) fullScreenAd_ = true;
    showsSeen_ = shows;
  }

  std::string shellLabel() { return stage().root() ? stage().root()->currentLabel() : std::string(); }

  // The clip of the level on screen, whichever it is: random taps in the shell may open the other.
  Clip* levelClip() {
    for (const char* path : {"StartGameMc/MainGameMc1", "StartGameMc/MainGameMc2"})
      if (Clip* c = resolveClipPath(stage().root(), path).clip) return c;
    return nullptr;
  }

  // Empty when no level clip is on the stage, which matches neither page name in check().
  std::string levelLabel() {
    Clip* c = levelClip();
    return c ? c->currentLabel() : std::string();
  }

  // The level's ending runs from the winning use to the final page, with input off.
  bool inEnding() {
    const GameProbes* probes = probesOf(session_->app());
    return probes && probes->shellFlag("LevelCompletbg") == "true" && levelLabel() != "FinalPage";
  }

  void learn(const LevelProbe& level) {
    history_.known = true;
    for (int n = 1;; ++n) {
      const auto v = level.flag(n);
      if (!v) break;
      history_.flags[n] = *v;
    }
    const std::vector<int> panel = level.panel();
    for (int n = 1;; ++n) {
      const auto t = level.itemTaken(n);
      if (!t) break;
      if (!*t) continue;
      history_.taken.insert(n);
      // Taken but absent from the panel at first sight counts as used; otherwise checkPanel()
      // would report it as missing.
      if (std::find(panel.begin(), panel.end(), n) == panel.end()) history_.used.insert(n);
    }
    // Newest first in the panel: the last one was taken latest.
    for (std::size_t i = 0; i < panel.size(); ++i)
      history_.takenAt[panel[i]] = -static_cast<long>(i) - 1;
    history_.lastPanel = panel;
  }

  void checkMarks(const LevelProbe& level) {
    std::vector<std::string> back;
    for (auto& [n, was] : history_.flags) {
      // A flag that can no longer be read counts as 0, so it is reported if it was ever above
      // that.
      const int now = level.flag(n).value_or(0);
      if (now < was) back.push_back("flag " + std::to_string(n) + " went from " + std::to_string(was) + " to " +
                                    std::to_string(now));
      // Keeps the highest value. After a fall from 2 to 1 the next check finds the same fall and
      // the same text, which fail() drops.
      was = std::max(was, now);
    }
    for (int n = 1;; ++n) {
      const auto t = level.itemTaken(n);
      if (!t) break;
      // The insertion succeeds only the first time, so the step recorded is the one where the item
      // was first seen taken.
      if (*t && history_.taken.insert(n).second) history_.takenAt[n] = result_.steps;
      if (!*t && history_.taken.count(n)) back.push_back("item " + std::to_string(n) + " is no longer taken");
    }
    for (const auto& b : back) fail(b);
  }

  void checkPanel(const LevelProbe& level, bool quiet) {
    const std::vector<int> panel = level.panel();
    // Done even while things move, so that an item leaving the panel is recorded as used before
    // the settled comparisons below need it.
    for (int item : history_.lastPanel)
      if (std::find(panel.begin(), panel.end(), item) == panel.end()) history_.used.insert(item);
    history_.lastPanel = panel;
    if (!quiet) return;
    std::set<int> seen;
    for (std::size_t i = 0; i < panel.size(); ++i) {
      const int item = panel[i];
      if (!seen.insert(item).second) fail("item " + std::to_string(item) + " is in the panel twice");
      if (!history_.taken.count(item)) fail("item " + std::to_string(item) + " is in the panel but not taken");
      // Values may only fall or stay equal from left to right: items taken at steps 12 and 5 must
      // stand in that order. Items first seen taken in the same step pass either way round.
      if (i > 0 && history_.takenAt[panel[i - 1]] < history_.takenAt[item])
        fail("the panel is not in taken order: item " + std::to_string(item) + " was taken before item " +
             std::to_string(panel[i - 1]) + " but stands after it");
    }
    for (int item : history_.taken)
      if (!seen.count(item) && !history_.used.count(item))
        fail("item " + std::to_string(item) + " is taken and not used, but not in the panel");
    // Use is final within one history; an item returns without a failure only after the history
    // was reset.
    for (int item : history_.used)
      if (seen.count(item)) fail("item " + std::to_string(item) + " came back into the panel after it was used");
  }

  // Counts the md icons standing at frame 2, which is how a selected icon is recognised here.
  // Without a level clip or its panel there is nothing to check.
  void checkSelection() {
    Clip* level = levelClip();
    Clip* content = level ? level->find("PAN_MC/CONT_MC") : nullptr;
    if (!content) return;
    int selected = 0;
    for (const auto& icon : content->children())
      if (icon->name().starts_with("md") && icon->currentFrame() == 2) ++selected;
    if (selected > 1) fail(std::to_string(selected) + " icons are selected at once");
  }

  RandomPlayOptions options_;
  std::mt19937_64 rng_;
  const ClipLibrary& library_;
  fs::path dataDir_;
  std::string levelPath_;
  std::unique_ptr<AppSession> session_;
  bool networkUp_ = true;
  bool focused_ = true;
  int outside_ = 0;
  std::size_t faultsSeen_ = 0;
  int showsSeen_ = 0;
  bool fullScreenAd_ = false;
  LevelHistory history_;
  std::deque<std::string> recent_;
  std::set<std::string> reported_;
  std::set<int> everSet_, everTaken_;
  RandomPlayResult result_;
};

}  // namespace

// The result is copied out before the temporary player is destroyed, and its data folder with it.
RandomPlayResult randomPlay(const RandomPlayOptions& options) { return RandomPlayer(options).run(); }

}  // namespace lockroom::test

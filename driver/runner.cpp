/*
 * Plays a parsed script against one game session at a time and turns the first thing that goes
 * wrong into a printed line and an exit status. The loading functions read the script first and
 * the art second, then hand both to a Driver, which opens a session and executes the commands in
 * order. Failures travel as an optional string: empty means carry on, a value says what was found
 * instead. Time moves only through advanceTo, which the wait, settle and until commands share, so
 * the other commands act at the instant the clock already shows.
 */
#include "driver/runner.h"

#include "platform/runtime/printable.h"

#include <exception>
#include <memory>
#include <optional>

#include "driver/app_session.h"
#include "driver/clip_paths.h"
#include "driver/expectations.h"
#include "driver/tap_aim.h"
#include "platform/art/art_loader.h"

namespace lockroom {

namespace {

// How long settle and until may wait for their condition, in virtual time.
constexpr Micros kWaitLimit = 60 * 1000 * kMillis;

using Failure = std::optional<std::string>;  // set: what was found instead

// Holds the session that the commands share and replaces it on restart. The script, library,
// options, factory and streams are kept as references, so they must outlive run(); the pacer may
// be null and is tested before each use.
class Driver {
 public:
  Driver(const Script& script, const ClipLibrary& library, const DriverOptions& options,
         const ApplicationFactory& factory, std::ostream& out, std::ostream& err, ScriptPacer* pacer)
      : script_(script),
        library_(library),
        options_(options),
        factory_(factory),
        out_(out),
        err_(err),
        pacer_(pacer) {}

  int run() {
    // A start-up failure belongs to no command, so its message has "start-up" where later ones
    // have a line number. Returning here also keeps the loop below from dereferencing a session
    // that was never created.
    if (Failure f = guarded([&] { return startSession(); })) {
      err_ << printable(script_.file + ": start-up / " + *f) << "\n";
      return kDriverFailed;
    }
    if (pacer_) pacer_->changed(*session_);
    for (const Command& c : script_.commands) {
      if (pacer_) pacer_->command(c);
      // The pacer is told of the change inside the guard, so an exception it throws there fails
      // this line. It is told even when execute returns a failure, which lets it show the state in
      // which the run ended.
      if (Failure f = guarded([&] {
            Failure result = execute(c);
            if (pacer_) pacer_->changed(*session_);
            return result;
          })) {
        err_ << printable(script_.file + ":" + std::to_string(c.line) + ": " + c.source + " / " + *f) << "\n";
        return kDriverFailed;
      }
    }
    // Counts commands, not lines: blank lines, comments and set lines leave nothing in the list.
    out_ << script_.file << ": " << script_.commands.size() << " commands ran, every expectation held\n";
    return kDriverPassed;
  }

 private:
  // Game code that throws fails the line during which it threw. The stage catches what is
  // thrown in its steps (and the game goes on, as in the window); anything else ends up here.
  template <class Fn>
  Failure guarded(Fn&& fn) {
    const AppSession* before = session_.get();
    // Exceptions caught by the stage never reach the catch blocks below; they only raise the log's
    // count. Taking the count first makes it possible to see whether fn added any.
    const std::size_t faults = before ? before->stage().faults().count() : 0;
    Failure failure;
    try {
      failure = fn();
    } catch (const std::exception& e) {
      return std::string("the game threw an exception: ") + e.what();
    } catch (const ScriptStopped& stopped) {
      return stopped.reason;
    }
    // A failure that fn reported itself takes precedence; the log is consulted only when the
    // command seemed to succeed.
    if (!failure && session_) {
      const FaultLog& log = session_->stage().faults();
      if (log.count() > (session_.get() == before ? faults : 0))
        return "the game threw an exception: " + log.last().error;
    }
    return failure;
  }

  Failure startSession() {
    session_.reset();  // the old run ends before the new one opens the same stores
    session_ = std::make_unique<AppSession>(library_, options_.dataDir, options_.fakeAds, options_.networkUp);
    std::string problem;
    if (!session_->start(factory_, problem)) return problem;
    return std::nullopt;
  }

  Failure execute(const Command& c) {
    // Restart and expect are handled before the exit test so that a script can check an
    // application that has ended and then start it again.
    if (c.kind == CommandKind::Restart) return startSession();
    if (c.kind == CommandKind::Expect) {
      const CheckResult r = checkExpectation(c.expectation, *session_);
      if (r.holds) return std::nullopt;
      return r.found;
    }
    // An until whose expectation already holds takes no time, so it may run after exit too.
    if (session_->exited() && c.kind != CommandKind::Until)
      return "the application has exited (only restart and expectations run now)";

    AppSession& s = *session_;
    switch (c.kind) {
      case CommandKind::Tap:
      case CommandKind::Press:
        return strictTap(c.path);
      case CommandKind::TryTap:
        return looseTap(c.path);
      case CommandKind::TapAt:
        // Takes raw stage coordinates: no clip is looked up and no aim is worked out, so this tap
        // does not fail when nothing lies under the point.
        s.stage().tap({c.x, c.y});
        return std::nullopt;
      case CommandKind::Wait:
        advanceTo(s.scheduler().now() + c.duration);
        return std::nullopt;
      case CommandKind::Settle:
        return settle();
      case CommandKind::Until:
        return until(c.expectation);
      case CommandKind::Key:
        s.stage().step([&] { s.events().key(c.key); }, "a device key");
        return std::nullopt;
      case CommandKind::Focus:
        if (c.on) {
          // Two separate steps, in this order: an exception caught in the first is logged by the
          // stage and the second still runs.
          s.stage().step([&] { s.events().activate(); }, "the activation");
          s.stage().step([&] { s.events().stageActivate(); }, "the stage's activation");
        } else {
          s.stage().step([&] { s.events().deactivate(); }, "the deactivation");
        }
        return std::nullopt;
      case CommandKind::Network:
        s.stage().step([&] { s.network().set(c.on); }, "a network change");
        return std::nullopt;
      case CommandKind::Ad:
        return deliverAd(c);
      case CommandKind::Shot:
        return shot(c);
      // Both were dealt with above and are listed here so that the switch names them.
      case CommandKind::Restart:
      case CommandKind::Expect:
        break;
    }
    return std::nullopt;
  }

  Failure strictTap(const std::string& path) {
    Stage& stage = session_->stage();
    const PathLookup found = resolveClipPath(stage.root(), path);
    if (!found.clip) return found.missing;
    const TapAim aim = aimStrictTap(stage, *found.clip);
    // No usable point fails the line, with the reason worked out by the aiming code; looseTap lets
    // the same situation pass.
    if (!aim.point) return aim.problem;
    stage.tap(*aim.point);
    return std::nullopt;
  }

  Failure looseTap(const std::string& path) {
    Stage& stage = session_->stage();
    const PathLookup found = resolveClipPath(stage.root(), path);
    if (!found.clip) return found.missing;  // a misspelt path would make the tap prove nothing
    // Having no point to tap is not a failure here: the command succeeds without touching the
    // stage.
    if (const auto point = aimLooseTap(*found.clip)) stage.tap(*point);
    return std::nullopt;
  }

  // Runs everything due up to t in order, and stops the clock once the application has exited.
  void advanceTo(Micros t) {
    Scheduler& clock = session_->scheduler();
    while (!session_->exited()) {
      const auto next = clock.nextDue();
      // Stops at each due time on the way instead of jumping straight to t, so the pacer can wait
      // and redraw in between. With t at 50 and work due at 20, 40 and 60, the clock is moved to
      // 20, 40 and then 50. A wait of 0 still makes one pass, with t equal to the present time.
      const Micros to = !next || *next >= t ? t : *next;
      if (pacer_) pacer_->reach(*session_, to);
      clock.advanceTo(to);
      if (pacer_) pacer_->changed(*session_);
      if (to == t) return;
    }
  }

  // The step of settle and until: they look at the game again once per frame, not after each due
  // event.
  void advanceOneFrame() { advanceTo(session_->scheduler().nextFrameTick()); }

  bool quiet() {
    AppSession& s = *session_;
    return !s.stage().anyPlaying() && !s.scheduler().tweening() && !s.scheduler().delaysPending();
  }

  std::string busy() {
    AppSession& s = *session_;
    std::string what;
    auto add = [&](const std::string& part) { what += (what.empty() ? "" : "; ") + part; };
    std::vector<std::string> playing;
    collectPlaying(s.stage().root(), playing);
    if (!playing.empty()) {
      std::string list = "playing";
      // Names at most five clips so that the message stays short; seven playing clips give five
      // paths followed by "...".
      for (std::size_t i = 0; i < playing.size() && i < 5; ++i) list += (i ? ", " : " ") + playing[i];
      if (playing.size() > 5) list += ", ...";
      add(list);
    }
    if (s.scheduler().tweening()) add("a tween is running");
    if (s.scheduler().delaysPending()) add("a delay is pending");
    return what;
  }

  static void collectPlaying(const Clip* c, std::vector<std::string>& out) {
    if (!c) return;
    // A decorative clip is left out, but its children are still visited, since one of them may be
    // a clip worth naming.
    if (c->playing() && !c->decorative()) out.push_back(clipPath(*c));
    for (const auto& child : c->children()) collectPlaying(child.get(), out);
  }

  Failure settle() {
    Scheduler& clock = session_->scheduler();
    const Micros start = clock.now();
    // The condition is tested before any time passes, so a stage that is already quiet costs no
    // frame.
    while (!quiet()) {
      if (session_->exited()) return std::nullopt;  // nothing runs once the application is gone
      // Tested before the step, so the last frame may carry the clock slightly past the limit. The
      // limit counts from the start of this command.
      if (clock.now() - start >= kWaitLimit) return "still busy after 60 s: " + busy();
      advanceOneFrame();
    }
    return std::nullopt;
  }

  Failure until(const Expectation& e) {
    Scheduler& clock = session_->scheduler();
    const Micros start = clock.now();
    while (true) {
      // The expectation comes before the exit test, so "until exited" succeeds in the very pass
      // that finds the application gone. Reversed, it would report the exit as a failure.
      const CheckResult r = checkExpectation(e, *session_);
      if (r.holds) return std::nullopt;
      if (session_->exited()) return "the application exited; " + r.found;
      if (clock.now() - start >= kWaitLimit) return "still " + r.found + " after 60 s";
      advanceOneFrame();
    }
  }

  Failure deliverAd(const Command& c) {
    FakeAds* ads = session_->ads();
    if (!ads) return std::string("no advertising service (run with --ads fake)");
    bool delivered = false;
    // The step takes a callable whose result is not used here, so the answer comes back through
    // the captured variable.
    session_->stage().step([&] { delivered = ads->deliver(c.adKind, c.adEvent); }, "an advertising notification");
    if (!delivered) return std::string("the advertising service has not been started");
    return std::nullopt;
  }

  Failure shot(const Command& c) {
    const Clip* root = session_->stage().root();
    if (!root) return std::string("no main clip on the stage");
    if (!options_.shot) return std::string("this build of the driver cannot draw pictures");
    std::string error;
    if (!options_.shot(*root, library_, c.path, c.width, c.height, error))
      return "could not write the picture: " + error;
    // Printed only after the picture was written, so each such line in the output stands for a
    // finished file.
    out_ << "shot " << c.path << "\n";
    return std::nullopt;
  }

  const Script& script_;
  const ClipLibrary& library_;
  const DriverOptions& options_;
  const ApplicationFactory& factory_;
  std::ostream& out_;
  std::ostream& err_;
  ScriptPacer* pacer_;
  // Null until startSession has run. The commands dereference it without a test and rely on run()
  // stopping at a failed start or restart.
  std::unique_ptr<AppSession> session_;
};

}  // namespace

int runScript(const Script& script, const ClipLibrary& library, const DriverOptions& options,
              const ApplicationFactory& factory, std::ostream& out, std::ostream& err, ScriptPacer* pacer) {
  return Driver(script, library, options, factory, out, err, pacer).run();
}

std::optional<Script> loadDriverScript(const std::string& file, std::ostream& err) {
  // Reading runs under the same guard as the script: running out of memory on a hostile file
  // is a bad script, never an abort.
  ParsedScript parsed;
  try {
    parsed = readScript(file);
  } catch (const std::exception& e) {
    err << printable(file + ": cannot read the script: " + e.what()) << "\n";
    return std::nullopt;
  }
  if (parsed.error) {
    err << printable(parsed.error->describe()) << "\n";
    return std::nullopt;
  }
  // The explicit move is needed because a member of a local object is not moved from automatically
  // on return.
  return std::move(parsed.script);
}

int runDriver(const DriverOptions& options, const ApplicationFactory& factory, std::ostream& out,
              std::ostream& err, ScriptPacer* pacer) {
  // Read before the art is touched, so a bad script gives its own exit status even when the art is
  // broken too.
  const auto script = loadDriverScript(options.script, err);
  if (!script) return kDriverBadScript;
  return runDriver(*script, options, factory, out, err, pacer);
}

int runDriver(const Script& script, const DriverOptions& options, const ApplicationFactory& factory,
              std::ostream& out, std::ostream& err, ScriptPacer* pacer) {
  // Loading runs under the same guard as the script: bad art is an error, never an abort.
  ClipLibrary library;
  try {
    // Every loading error is printed before giving up, so one run shows all the art problems that
    // loadArt reports. A missing openArt is passed on as a null source with its reason, and so
    // takes the same route as a folder that fails to open.
    const auto errors =
        loadArt(options.openArt ? options.openArt(options.artFolder)
                                : OpenedAssets{nullptr, "no way to read the art in " + options.artFolder + " was given to the driver"},
                library);
    if (!errors.empty()) {
      for (const auto& e : errors) err << printable(e.describe()) << "\n";
      return kDriverFailed;
    }
  } catch (const std::exception& e) {
    err << printable(options.artFolder + ": cannot load the art: " + e.what()) << "\n";
    return kDriverFailed;
  }
  return runScript(script, library, options, factory, out, err, pacer);
}

}  // namespace lockroom

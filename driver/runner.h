#pragma once

// The headless driver: plays a script against the real game on virtual time, with scripted
// services in place of the window, the audio device, the network, the browser and the ads.
//
// Exit status: 0 when every line ran and every expectation held; 1 at the first failure (art
// that does not load, a command that cannot be carried out, an expectation that does not hold),
// after printing "FILE:LINE: <what was expected> / <what was found>" to `err`; 2 for a script
// that cannot be read or parsed.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "driver/script.h"
#include "platform/application.h"
#include "platform/assets/asset_source.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

// Draws the view below root into a PNG file of width x height pixels (0, 0: the stage's size);
// false, with the reason in error, when it cannot.
using ShotWriter = std::function<bool(const Clip& root, const ClipLibrary& library, const std::string& pngPath,
                                      int width, int height, std::string& error)>;

struct DriverOptions {
  std::string script;
  std::string dataDir;
  std::string artFolder;
  bool fakeAds = false;
  bool networkUp = true;
  // What `shot` draws with, handed in by the front end that owns a renderer; without one,
  // `shot` fails its line.
  ShotWriter shot;
  // How the art folder is opened (through the front end's file access); without it the run
  // fails saying the art cannot be read.
  std::function<OpenedAssets(const std::string& folder)> openArt;
};

inline constexpr int kDriverPassed = 0;
inline constexpr int kDriverFailed = 1;
inline constexpr int kDriverBadScript = 2;

class AppSession;

// How the time of a run passes. Without a pacer the clock jumps to each due time at once; a
// pacer (the window's real-time replay) waits for each on the real clock and shows the stage.
class ScriptPacer {
 public:
  virtual ~ScriptPacer() = default;
  // Before the command runs.
  virtual void command(const Command& c) = 0;
  // Returns once the session's clock may move on to `t`. May throw ScriptStopped.
  virtual void reach(AppSession& session, Micros t) = 0;
  // After anything that may have changed what the stage shows.
  virtual void changed(AppSession& session) = 0;
};

// Thrown by a pacer to end the run as failed, e.g. when its window is closed.
struct ScriptStopped {
  std::string reason;
};

// Reads and parses a script file; when it cannot run, says why on `err` and gives nothing (the
// exit status is then kDriverBadScript).
std::optional<Script> loadDriverScript(const std::string& file, std::ostream& err);

// Reads and parses options.script, loads the art folder, then runs the script.
int runDriver(const DriverOptions& options, const ApplicationFactory& factory, std::ostream& out,
              std::ostream& err, ScriptPacer* pacer = nullptr);
// The same with the script already read (options.script only names it).
int runDriver(const Script& script, const DriverOptions& options, const ApplicationFactory& factory,
              std::ostream& out, std::ostream& err, ScriptPacer* pacer = nullptr);

// Runs a parsed script against art that is already loaded (options.script and
// options.artFolder are not read).
int runScript(const Script& script, const ClipLibrary& library, const DriverOptions& options,
              const ApplicationFactory& factory, std::ostream& out, std::ostream& err,
              ScriptPacer* pacer = nullptr);

}  // namespace lockroom

#pragma once

// The script language of the headless driver: one command a line, `#` comments, `set NAME VALUE`
// and `$NAME` substitution. A script is parsed completely before any of it runs, so that a typo
// on the last line stops the run before the first tap.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/scheduler.h"
#include "platform/services/ads.h"
#include "platform/services/app_events.h"

namespace lockroom {

enum class ExpectKind {
  Label,         // PATH label NAME
  Frame,         // PATH frame N
  Visible,       // PATH visible
  Hidden,        // PATH hidden
  Absent,        // PATH absent
  Text,          // PATH text VALUE
  At,            // PATH at X Y
  X,             // PATH x V
  Y,             // PATH y V
  Input,         // input on|off
  Flag,          // flag N V
  Item,          // item N taken|untaken
  Panel,         // panel N1 N2 ...
  Zoom,          // zoom S K V
  Shell,         // shell NAME VALUE
  Store,         // store NAME record|empty
  SoundPlaying,  // sound playing NAME
  SoundSilent,   // sound silent
  SoundPlayed,   // sound played NAME N
  Opened,        // opened N
  Ads,           // ads CALL N
  Exited,        // exited
  Running,       // running
};

struct Expectation {
  ExpectKind kind = ExpectKind::Running;
  std::string path;           // clip expectations
  std::string name;           // label, text value, shell flag, store, sound, ads call
  int index = 0;              // flag N, item N, zoom K
  int scene = 0;              // zoom S
  double value = 0;           // frame, x, y, flag, zoom, sound played, opened, ads count
  double x = 0, y = 0;        // at X Y
  bool on = false;            // input on, item taken, store record
  std::optional<double> shellNumber;  // shell NAME VALUE when VALUE is a number
  std::vector<int> items;     // panel
};

enum class CommandKind {
  Tap,
  TryTap,
  Press,
  TapAt,
  Wait,
  Settle,
  Until,
  Key,
  Focus,
  Network,
  Ad,
  Restart,
  Shot,
  Expect,
};

struct Command {
  int line = 0;
  CommandKind kind = CommandKind::Settle;
  std::string source;       // the line as it runs: variables replaced, comment removed
  std::string path;         // tap, try-tap, press; the file of shot
  int width = 0, height = 0;  // shot: the picture's size in pixels; 0 for the stage's
  double x = 0, y = 0;      // tap-at
  Micros duration = 0;      // wait
  DeviceKey key = DeviceKey::Back;
  bool on = false;          // focus gained, network up
  AdKind adKind = AdKind::Banner;
  std::string adEvent;      // loaded, failed, closed, finished
  Expectation expectation;  // expect, until
};

// What a script may hold; anything over a limit is a parse error naming it. A walkthrough needs a
// few kilobytes, lines of a hundred bytes and a few minutes of waits.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxLineBytes = 4096;       // as written and once variables are replaced
inline constexpr std::size_t kMaxVariableBytes = 1024;   // the value of one variable
inline constexpr double kMaxWaitMs = 60.0 * 60 * 1000;   // one wait: an hour
inline constexpr double kMaxTotalWaitMs = 24.0 * 60 * 60 * 1000;  // all waits of a script: a day
inline constexpr int kMaxWholeNumber = 1000000000;       // frame, flag, item, count and such numbers
inline constexpr double kMaxTapCoordinate = 1000000;     // tap-at, either way from the stage's corner
inline constexpr int kMaxShotSide = 8192;                // shot: pixels of the picture's width or height

struct Script {
  std::string file;
  std::vector<Command> commands;
};

struct ScriptError {
  std::string file;
  int line = 0;  // 0 when the file as a whole is at fault
  std::string reason;
  std::string describe() const;
};

struct ParsedScript {
  Script script;
  std::optional<ScriptError> error;  // set: the script must not run
};

// Parses script text; `file` names it in errors. The first bad line ends the parse.
ParsedScript parseScript(std::string_view text, std::string file);
// Reads and parses a script file.
ParsedScript readScript(const std::string& path);

}  // namespace lockroom

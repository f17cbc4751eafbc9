#pragma once

// What the player did in the window, kept as a driver script that plays it again headless on
// virtual time: taps at stage coordinates, device keys, focus and network changes, each after a
// wait read from the game's clock. The window's clock moves in whole milliseconds, so a wait of
// the script lands the replay on exactly the instant the window handled the input, with the same
// timers, delays, tweens and frames run before it.
//
// A press released on another clip than the one it went down on is no tap; it is written as a
// comment, since the script language has no press without a release.

#include <memory>
#include <string>

#include "platform/runtime/clip.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/geometry.h"
#include "platform/runtime/scheduler.h"
#include "platform/services/app_events.h"

namespace lockroom {

struct RecordingStart {
  bool networkUp = true;      // the replay runs with --network down when it was down
  bool simulatedAds = false;  // their notifications are not recorded
  std::string dataCopy;       // where a copy of the data folder as it was at the start lies, if any
};

class InputRecorder {
 public:
  explicit InputRecorder(const RecordingStart& start);

  // `owner` is the clip a tap at p belongs to at that moment (Stage::ownerAt), before the
  // stage handles the finger.
  void pointerDown(Micros at, Point p, const Clip* owner);
  void pointerUp(Micros at, Point p, const Clip* owner);
  void key(Micros at, DeviceKey k);
  void focus(Micros at, bool gained);
  void network(Micros at, bool up);
  // A fault the game met (see faults.h), as a comment where it happened.
  void fault(Micros at, const Fault& f);
  // The last wait, up to the moment the recording ends; none when the game has exited, which
  // it does only on the input written last (a replay runs nothing after the exit).
  void end(Micros at, bool exited);

  // From now on every line is written to `path` as it comes, so that what was played up to
  // the last action is there however the game ends; false with the reason when it cannot be.
  bool writeTo(const std::string& path, std::string& error);
  // Closes the file of writeTo; false with the reason when a write to it failed.
  bool close(std::string& error);
  // Whether a file of writeTo took every line so far.
  bool writing() const { return !path_.empty() && writeError_.empty(); }
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The script so far: always whole lines.
  const std::string& script() const { return text_; }

 private:
  void command(Micros at, const std::string& line);
  void comment(const std::string& text);
  // Adds whole lines to the script and to its file.
  void append(const std::string& lines);

  std::string text_;
  int fd_ = -1;
  std::string path_;
  std::string writeError_;  // the first write to the file that failed
  Micros last_ = 0;
  std::weak_ptr<const Clip> down_;
  bool downOnSomething_ = false;
};

// Writes text to path in one go (replacing what is there); false with the reason in error.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

// Copies the save database of dataDir, if there is one, into the folder recordFile + ".data", so
// that a recording can be replayed on the saves it started from: all of them, those still in
// the database's log included. The folder, or empty when there was nothing to copy or the copy
// failed (said on standard error).
std::string copySavesForReplay(const std::string& dataDir, const std::string& recordFile);

}  // namespace lockroom

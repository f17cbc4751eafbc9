#pragma once

// When the window meets what it cannot go on from — a fatal signal, or an error that reached the
// loop uncaught — and when game code first throws (a fault the game goes on from), what the player
// did so far is written into the data folder as a replayable script, beside a short report, and
// standard error says where. Only one reporter is armed at a time.

#include <string>

#include "desktop/window/recorder.h"

namespace lockroom {

class CrashReporter {
 public:
  // Arms the fatal-signal handlers; the files are named after the start time and the process.
  CrashReporter(const std::string& dataDir, const InputRecorder& recorder);
  ~CrashReporter();  // puts the previous handlers back
  CrashReporter(const CrashReporter&) = delete;
  CrashReporter& operator=(const CrashReporter&) = delete;

  // Writes the recording and a report saying `what` happened; returns the recording's path
  // (empty if it could not be written, which is said on standard error too).
  std::string write(const std::string& kind, const std::string& what);

  const std::string& crashScript() const { return crashScript_; }
  const std::string& crashReport() const { return crashReport_; }

 private:
  static void onSignal(int signal);

  const InputRecorder& recorder_;
  std::string stem_;                      // <data folder>/crash-<start time>-<pid>
  std::string crashScript_, crashReport_;  // made up front: the signal handler cannot build them
};

}  // namespace lockroom

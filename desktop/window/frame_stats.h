#pragma once

// Figures of a window run for measuring it, off unless LOCKROOM_STATS=1 is set: on the first
// presented frame "lockroom: first-present <ms>" (since the process started), and at the end
// one "lockroom: stats key=value ..." line, both on standard error, then the slowest frames. A
// frame's time runs from the moment the loop woke up to the end of its present: what the player
// waits for.

#include <chrono>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lockroom {

struct RenderStats;

class FrameStats {
 public:
  static constexpr double kBudgetMs = 1000.0 / 60.0;

  // A recorder when LOCKROOM_STATS=1, else nothing.
  static std::unique_ptr<FrameStats> fromEnvironment();

  // The loop woke up after sleeping (`times` times on the way): the next frame's work starts now.
  void woke(int times = 1);
  // What the next frame follows (a script line), shown beside the slowest frames.
  void setCause(std::string cause) { cause_ = std::move(cause); }
  // A frame was presented; prints the first-present line the first time.
  void presented();

  int presents() const { return presents_; }
  // The stats line, with how the window drew (gpu or software), how its loop waited (sdl or
  // watched) and the renderer's figures when there are any; printed by the front end when the
  // run ends.
  void printSummary(std::ostream& out, const char* drawing, const char* wait, const RenderStats* render) const;

  // The wake-ups of the run's last seconds are counted apart: what an idle run ends with.
  static constexpr std::chrono::seconds kRecent{10};

 private:
  using Clock = std::chrono::steady_clock;
  struct Frame {
    double ms;
    std::string cause;
  };

  Clock::time_point startedAt_ = Clock::now();
  Clock::time_point wokeAt_ = startedAt_;
  std::string cause_;
  int presents_ = 0;
  long wakeups_ = 0;
  std::deque<Clock::time_point> recentWakeups_;  // within kRecent of the last
  double firstPresentMs_ = 0;
  std::vector<double> frameMs_;
  std::vector<Frame> slowest_;  // the few slowest, slowest first
};

}  // namespace lockroom

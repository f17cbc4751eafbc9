/*
 * Times the frames of a window run and sums them up as text. Each wake-up stamps the moment the
 * next frame's work starts; each present takes the time since that stamp as the frame's cost, then
 * moves the stamp to itself. The first present is measured from the process start instead and
 * stays out of the frame times. The summary changes none of the figures gathered, and its rates
 * are taken over the time since the object was made.
 */
#include "desktop/window/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>

#include "desktop/render/renderer.h"

namespace lockroom {

namespace {

// Taken while the program's statics are set up, before main: the start the first frame is
// counted from.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

constexpr std::size_t kSlowestKept = 5;

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

std::unique_ptr<FrameStats> FrameStats::fromEnvironment() {
  const char* on = std::getenv("LOCKROOM_STATS");
  // Only the exact text "1" turns the figures on; "true" or "01" gives null, as an unset variable
  // does.
  if (!on || std::strcmp(on, "1") != 0) return nullptr;
  return std::make_unique<FrameStats>();
}

void FrameStats::woke(int times) {
  wokeAt_ = Clock::now();
  wakeups_ += times;
  // One entry per wake-up, all with the same time, so the oldest stays in front for the trimming
  // below. The clamp keeps a negative count from becoming a huge size.
  recentWakeups_.insert(recentWakeups_.end(), static_cast<std::size_t>(std::max(times, 0)), wokeAt_);
  while (!recentWakeups_.empty() && wokeAt_ - recentWakeups_.front() > kRecent) recentWakeups_.pop_front();
}

void FrameStats::presented() {
  const Clock::time_point now = Clock::now();
  if (presents_++ == 0) {
    firstPresentMs_ = msBetween(kProcessStart, now);
    std::cerr << "lockroom: first-present " << std::fixed << std::setprecision(1) << firstPresentMs_ << "\n"
              << std::defaultfloat << std::flush;
  } else {
    // The first frame is the start-up, counted above; the others are the frames of play.
    const double ms = msBetween(wokeAt_, now);
    frameMs_.push_back(ms);
    // Keeps the list in falling order: with 40, 30, 20, 18, 17 held, a 25 goes in before the 20
    // and the 17 drops off. An equal time goes after those already there.
    const auto at = std::ranges::find_if(slowest_, [&](const Frame& f) { return f.ms < ms; });
    if (at != slowest_.end() || slowest_.size() < kSlowestKept) slowest_.insert(at, {ms, cause_});
    if (slowest_.size() > kSlowestKept) slowest_.pop_back();
  }
  wokeAt_ = now;
}

void FrameStats::printSummary(std::ostream& out, const char* drawing, const char* wait, const RenderStats* render) const {
  const Clock::time_point now = Clock::now();
  const double runS = std::max(msBetween(startedAt_, now) / 1000.0, 1e-3);
  // Entries are trimmed only on a wake-up, so some may have aged out since the last one.
  const auto recent = std::ranges::count_if(recentWakeups_, [&](Clock::time_point t) { return now - t <= kRecent; });
  // A run of 4 s with 20 wake-ups is divided by 4, not 10, giving 5 per second.
  const double recentS = std::min(runS, std::chrono::duration<double>(kRecent).count());
  std::vector<double> sorted = frameMs_;
  std::ranges::sort(sorted);
  const auto over = std::ranges::count_if(sorted, [](double ms) { return ms > kBudgetMs; });
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The median of an even count is the upper middle one: of four frames, the third.
  out << std::fixed << std::setprecision(2) << "lockroom: stats drawing=" << drawing << " wait=" << wait
      << " presents=" << presents_ << " wakeups=" << wakeups_
      << " wakeups-per-s=" << static_cast<double>(wakeups_) / runS
      << " last-10s-wakeups-per-s=" << static_cast<double>(recent) / recentS
      << " first-present-ms=" << firstPresentMs_
      << " median-frame-ms=" << (sorted.empty() ? 0.0 : sorted[sorted.size() / 2])
      << " worst-frame-ms=" << (sorted.empty() ? 0.0 : sorted.back()) << " frames-over-budget=" << over
      << " cpu-s=" << seconds(usage.ru_utime) + seconds(usage.ru_stime)
      << " peak-rss-mib=" << static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (render)
    out << " unchanged-frames=" << render->unchanged << " copies=" << render->copies
        << " pixels-drawn=" << render->pixelsDrawn << " prefetched=" << render->prefetched
        << " stand-in-frames=" << render->standInFrames << " longest-stand-in-ms=" << render->longestStandInMs
        << " cache-mib=" << static_cast<double>(render->cacheBytes) / (1024.0 * 1024.0) << " from-disk=" << render->fromDisk;
  out << "\n";
  for (const Frame& f : slowest_) out << "lockroom: slow-frame " << f.ms << " ms after " << (f.cause.empty() ? "-" : f.cause) << "\n";
  out << std::defaultfloat << std::flush;
}

}  // namespace lockroom

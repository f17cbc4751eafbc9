/*
 * Turns each play into an end time on the scheduler's clock and judges what is audible by
 * comparing that end with the current time. Ended plays stay listed until the next known sound
 * starts, so the audibility queries filter by time themselves. Start counts are kept apart and
 * survive stopAll().
 */
#include "platform/services/recording_sound.h"

#include <algorithm>
#include <limits>

namespace lockroom {

RecordingSound::RecordingSound(const Scheduler& scheduler, const ClipLibrary& library)
    : scheduler_(scheduler), library_(library) {}

void RecordingSound::play(std::string_view name, int loops) {
  const SoundDef* def = library_.sound(name);
  if (!def) return;
  const Micros now = scheduler_.now();
  // A play that never ends in practice (2^31 - 1 loops) must not overflow the clock.
  const Micros once = static_cast<Micros>(std::max(def->lengthMs, 0)) * kMillis;
  const Micros times = std::max(loops, 1);
  const Micros limit = std::numeric_limits<Micros>::max() - now;
  // Dividing tests for overflow without risking it, and the zero check protects the division. If
  // once is 2000, three loops span 6000; a product beyond limit is cut to limit, so now + span
  // still fits.
  const Micros span = (once != 0 && times > limit / once) ? limit : once * times;
  // Forget plays that have ended so that a long run does not grow the list.
  std::erase_if(plays_, [now](const Play& p) { return p.end <= now; });
  plays_.push_back({def->name, now + span});
  ++counts_[def->name];
}

void RecordingSound::stopAll() { plays_.clear(); }

bool RecordingSound::playingNow(std::string_view name) const {
  const Micros now = scheduler_.now();
  return std::ranges::any_of(plays_, [&](const Play& p) { return p.name == name && p.end > now; });
}

bool RecordingSound::silent() const {
  const Micros now = scheduler_.now();
  return std::ranges::none_of(plays_, [now](const Play& p) { return p.end > now; });
}

int RecordingSound::playCount(std::string_view name) const {
  const auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> RecordingSound::playing() const {
  const Micros now = scheduler_.now();
  std::vector<std::string> names;
  for (const auto& p : plays_)
    if (p.end > now) names.push_back(p.name);
  // unique() drops only neighbouring repeats, so the names must be sorted first.
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace lockroom

#pragma once

// The sound service of headless runs and tests: plays nothing, but keeps what was started and
// when, so that a script can ask what is audible at the scheduler's virtual time. A sound is
// audible from its start until its declared length times its loops has passed, or until
// stopAll.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/services/sound.h"

namespace lockroom {

class RecordingSound : public SoundService {
 public:
  RecordingSound(const Scheduler& scheduler, const ClipLibrary& library);

  void play(std::string_view name, int loops = 1) override;
  void stopAll() override;

  bool playingNow(std::string_view name) const;
  bool silent() const;
  // Starts of a library sound since construction; names the library does not know never start.
  int playCount(std::string_view name) const;
  // Names audible now, each once, sorted.
  std::vector<std::string> playing() const;

 private:
  struct Play {
    std::string name;
    Micros end;  // first instant at which it is no longer audible
  };

  const Scheduler& scheduler_;
  const ClipLibrary& library_;
  std::vector<Play> plays_;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace lockroom

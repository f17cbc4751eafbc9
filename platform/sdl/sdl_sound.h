#pragma once

// Library sounds through SDL2_mixer. Each sound's file is loaded on its first play and kept.
// Without an audio device the game stays silent: a device that cannot be opened, a file that
// is missing or unreadable, or a name the library does not know is reported once on standard
// error and otherwise plays nothing.

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/clip_library.h"
#include "platform/services/sound.h"

struct Mix_Chunk;

namespace lockroom {

class SdlSound : public SoundService {
 public:
  explicit SdlSound(const ClipLibrary& library);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(std::string_view name, int loops = 1) override;
  void stopAll() override;

  // Whether an audio device is open; false means every play is silent.
  bool audible() const { return open_; }

 private:
  Mix_Chunk* chunk(std::string_view name);

  const ClipLibrary& library_;
  bool sdlAudio_ = false;  // this object holds a reference on SDL's audio subsystem
  bool open_ = false;      // the mixer's device is open
  // Loaded chunks by sound name; a null entry remembers a file that failed to load.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace lockroom

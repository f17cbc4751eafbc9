#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/runtime/report.h"
#include "platform/sdl/alsa_messages.h"

namespace lockroom {

namespace {
constexpr int kFrequency = 22050;  // the rate the game's sounds are made at
constexpr int kChannels = 16;      // enough for overlapping clicks over the music
constexpr int kChunkSize = 1024;
}  // namespace

SdlSound::SdlSound(const ClipLibrary& library) : library_(library) {
  silenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reportOnce(std::string("no sound: ") + SDL_GetError());
    return;
  }
  sdlAudio_ = true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
    reportOnce(std::string("no sound: ") + Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
}

SdlSound::~SdlSound() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSound::chunk(std::string_view name) {
  if (const auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = nullptr;
  if (const SoundDef* def = library_.sound(name)) {
    const AssetBytes bytes = library_.assets().read(def->file);
    if (!bytes.ok()) {
      reportOnce("sound \"" + def->name + "\" stays silent: " + bytes.error);
    } else {
      // The mixer decodes the whole sound into the chunk; the bytes are not needed after.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.bytes.data(), static_cast<int>(bytes.bytes.size()));
      loaded = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!loaded) reportOnce("sound \"" + def->name + "\" stays silent: " + def->file + ": " + Mix_GetError());
    }
  } else {
    reportOnce("no library sound named \"" + std::string(name) + "\"");
  }
  // Remember failures too, so that a missing file is not looked for on every click.
  chunks_.emplace(std::string(name), loaded);
  return loaded;
}

void SdlSound::play(std::string_view name, int loops) {
  if (!open_) return;
  Mix_Chunk* sound = chunk(name);
  if (!sound) return;
  // The mixer counts repeats after the first play.
  const int repeats = std::max(loops, 1) - 1;
  if (Mix_PlayChannel(-1, sound, repeats) < 0) {
    // Every channel is busy: the sound is skipped, as a phone would drop it.
    reportOnce(std::string("a sound was dropped: ") + Mix_GetError());
  }
}

void SdlSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace lockroom

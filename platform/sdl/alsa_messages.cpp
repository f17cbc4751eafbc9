#include "platform/sdl/alsa_messages.h"

#include <SDL.h>

namespace lockroom {

#if defined(__linux__) && !defined(__ANDROID__)

namespace {

// alsa-lib's snd_lib_error_handler_t.
void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);

}  // namespace

void silenceAlsaMessages() {
  // The same library SDL opens for its ALSA driver, kept open so that the handler stays in it.
  static void* const alsa = SDL_LoadObject("libasound.so.2");
  if (!alsa) {
    SDL_ClearError();  // no ALSA: nothing to silence, and no error of ours to leave behind
    return;
  }
  if (void* set = SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))
    reinterpret_cast<SetAlsaHandler>(set)(ignoreAlsaMessage);
}

#else

void silenceAlsaMessages() {}

#endif

}  // namespace lockroom

// The game on an Android phone: SDL's activity runs this as the game thread. The window loop of
// the desktop runs it, with the phone's network status and advertising service (through JNI to
// LockroomActivity's channels), the back key kept for the game, and the art in the APK's assets.

#include <SDL.h>
#include <SDL_main.h>
#include <SDL_system.h>

#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/window/window_app.h"
#include "levels/game.h"
#include "platform/android/android_services.h"
#include "platform/runtime/report.h"
#include "platform/services/pending_calls.h"

int main(int, char**) {
  using namespace lockroom;

  // The back key reaches the game as a key; the game decides whether the app ends.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");

  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) {
    reportOnce("no Java environment for the game thread");
    return 1;
  }

  // The system's threads wake the loop with an event of our own; the loop then runs their calls.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  PendingCalls pending([wakeEvent] {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
  });

  const AndroidServices services = androidServicesOf(env, activity, pending);
  env->DeleteLocalRef(activity);

  WindowOptions options;
  const char* storage = SDL_AndroidGetInternalStoragePath();
  options.dataDir = storage ? std::string(storage) + "/saves" : std::string();
  // The app's cache folder (Context.getCacheDir()) lies beside its files folder; the system may
  // clear it when storage runs short, which only costs drawing the pictures again.
  if (storage) options.cacheDir = (std::filesystem::path(storage).parent_path() / "cache" / "lockroom").string();
  options.artFolder = "";  // the APK's assets, where SDL resolves relative names
  options.fullscreen = true;
  options.drawing = Drawing::Gpu;  // a phone's GLES; its buffers are not kept between presents
  options.systemNetwork = services.network.get();
  options.systemAds = services.ads.get();
  options.pending = &pending;
  return runWindow(options, createGame);
}

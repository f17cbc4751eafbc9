// What the phone's entry point (android/app/src/main/cpp/main.cpp) reaches, linked on the host:
// the window loop with the game and the phone's services. The check of its link map
// (check_phone_link.cmake) finds which archive members the linker had to take, and the driver
// must not be among them, so that libmain.so carries none of it. It is linked, never run.

#include <jni.h>

#include "desktop/window/window_app.h"
#include "levels/game.h"
#include "platform/android/android_services.h"
#include "platform/services/pending_calls.h"

int main(int argc, char**) {
  using namespace lockroom;
  PendingCalls pending([] {});
  JNIEnv* env = nullptr;
  const AndroidServices services = androidServicesOf(env, nullptr, pending);
  WindowOptions options;
  options.systemNetwork = services.network.get();
  options.systemAds = services.ads.get();
  options.pending = &pending;
  return argc > 1 ? runWindow(options, createGame) : 0;
}

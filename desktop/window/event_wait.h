#pragma once

// How the window's loop sleeps until SDL has an event for it or a time has passed.
//
// On the desktop SDL's own wait is a real one: it sleeps on the display's connection (X11,
// Wayland). SDL 2's Android back end has none: SDL_WaitEventTimeout there polls its queue every
// millisecond, a thousand wake-ups a second in an idle scene. The watched wait sleeps on a
// condition variable instead, woken by an SDL event watch when any thread pushes an event, as
// SDL's Java side does for everything the phone tells the game; it then pumps SDL's events.
// On a desktop the watched wait sees only pushed events: what the display sends waits for the
// next timeout, so there it serves the tests and the benchmarks, not play.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include <SDL.h>

namespace lockroom {

enum class WaitKind {
  Sdl,      // SDL_WaitEventTimeout
  Watched,  // a condition variable woken by an SDL event watch
};

// "sdl", "watched", and back.
std::optional<WaitKind> waitKindNamed(std::string_view name);
const char* nameOf(WaitKind kind);

// The wait this run takes: LOCKROOM_WAIT=sdl|watched when it is set, else the platform's own
// (watched on Android, SDL's elsewhere). An unknown LOCKROOM_WAIT is reported and ignored.
WaitKind chosenWaitKind();

class EventWait {
 public:
  virtual ~EventWait() = default;
  // Returns once SDL's queue holds an event or `timeoutMs` has passed (negative: no limit; the
  // watched wait comes back after a second at most). The events stay in the queue for the caller
  // to poll. How often the thread woke up on the way.
  virtual int wait(int timeoutMs) = 0;
};

// Made once SDL's events run (after SDL_Init).
std::unique_ptr<EventWait> makeEventWait(WaitKind kind);

// The watched wait; public for its tests.
class WatchedEventWait : public EventWait {
 public:
  WatchedEventWait();
  ~WatchedEventWait() override;
  WatchedEventWait(const WatchedEventWait&) = delete;
  WatchedEventWait& operator=(const WatchedEventWait&) = delete;

  int wait(int timeoutMs) override;

 private:
  using Clock = std::chrono::steady_clock;
  static int onEvent(void* self, SDL_Event* event);
  // Pumps SDL's events; whether any is in the queue.
  static bool queued();

  std::atomic<std::thread::id> waiter_;  // the thread that waits
  std::mutex mutex_;
  std::condition_variable pushed_;
  std::uint64_t pushes_ = 0;
  Clock::time_point lastPush_;
};

}  // namespace lockroom

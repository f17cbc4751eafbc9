#include "desktop/window/event_wait.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/runtime/report.h"

namespace lockroom {

namespace {

class SdlEventWait : public EventWait {
 public:
  int wait(int timeoutMs) override {
    // Without an event to fill SDL leaves what it finds in the queue.
    if (timeoutMs < 0)
      SDL_WaitEvent(nullptr);
    else
      SDL_WaitEventTimeout(nullptr, timeoutMs);
    return 1;
  }
};

// SDL calls its event watches just before it queues the event: for a moment after a wake-up the
// event it announces may not be there to poll. So long after a push the wait looks again in
// short steps instead of going back to sleep.
constexpr auto kLanding = std::chrono::milliseconds(3);
constexpr auto kLook = std::chrono::milliseconds(1);
// Should a pushing thread be held up between its watch and its queueing for longer than that,
// its event still wakes the game within this.
constexpr auto kLongestSleep = std::chrono::seconds(1);

}  // namespace

std::optional<WaitKind> waitKindNamed(std::string_view name) {
  if (name == "sdl") return WaitKind::Sdl;
  if (name == "watched") return WaitKind::Watched;
  return std::nullopt;
}

const char* nameOf(WaitKind kind) { return kind == WaitKind::Sdl ? "sdl" : "watched"; }

WaitKind chosenWaitKind() {
#ifdef __ANDROID__
  constexpr WaitKind platform = WaitKind::Watched;
#else
  constexpr WaitKind platform = WaitKind::Sdl;
#endif
  const char* asked = std::getenv("LOCKROOM_WAIT");
  if (!asked || !*asked) return platform;
  if (const auto kind = waitKindNamed(asked)) return *kind;
  reportOnce(std::string("LOCKROOM_WAIT=") + asked + " is neither sdl nor watched; the wait is " + nameOf(platform));
  return platform;
}

std::unique_ptr<EventWait> makeEventWait(WaitKind kind) {
  if (kind == WaitKind::Watched) return std::make_unique<WatchedEventWait>();
  return std::make_unique<SdlEventWait>();
}

WatchedEventWait::WatchedEventWait() { SDL_AddEventWatch(&WatchedEventWait::onEvent, this); }

WatchedEventWait::~WatchedEventWait() {
  // Once this returns no thread is inside onEvent: SDL holds its watch list's lock while it calls.
  SDL_DelEventWatch(&WatchedEventWait::onEvent, this);
}

int WatchedEventWait::onEvent(void* self, SDL_Event*) {
  auto* wait = static_cast<WatchedEventWait*>(self);
  // The waiting thread's own events (its pumping makes some) are queued before it looks.
  if (std::this_thread::get_id() == wait->waiter_.load()) return 0;
  {
    std::lock_guard lock(wait->mutex_);
    ++wait->pushes_;
    wait->lastPush_ = Clock::now();
  }
  wait->pushed_.notify_one();
  return 0;
}

bool WatchedEventWait::queued() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

int WatchedEventWait::wait(int timeoutMs) {
  waiter_ = std::this_thread::get_id();
  const auto start = Clock::now();
  const auto deadline = start + (timeoutMs < 0 ? kLongestSleep : std::min<Clock::duration>(
                                                                       std::chrono::milliseconds(timeoutMs), kLongestSleep));
  int woke = 0;
  while (!queued()) {
    std::unique_lock lock(mutex_);
    const auto now = Clock::now();
    if (now >= deadline) break;
    ++woke;
    if (now - lastPush_ < kLanding) {  // an event on its way into the queue
      pushed_.wait_for(lock, kLook);
      continue;
    }
    const auto before = pushes_;
    pushed_.wait_until(lock, deadline, [&] { return pushes_ != before; });
  }
  return woke;
}

}  // namespace lockroom

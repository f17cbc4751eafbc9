#pragma once

// Turns a file descriptor becoming readable into an SDL event, so that the window's loop can
// sleep in SDL_WaitEvent instead of waking up to poll it. A thread waits on the descriptor and
// posts one event of type eventType(); it waits again only after the loop has read what was
// there and called rearm(), so one change makes one event and the thread never spins.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <SDL.h>

namespace lockroom {

class FdWatch {
 public:
  // Watches `fd` (which stays owned by the caller and must outlive the watch); `code` is put in
  // the event's user.code so that several watches can share the event type.
  FdWatch(int fd, Sint32 code);
  ~FdWatch();
  FdWatch(const FdWatch&) = delete;
  FdWatch& operator=(const FdWatch&) = delete;

  // The SDL event type every watch posts (registered once); 0 when SDL has none left.
  static Uint32 eventType();
  // Whether the watch thread runs (false when the descriptor or SDL's event types ran out).
  bool watching() const { return thread_.joinable(); }
  // Called by the loop once it has read the descriptor: the thread may wait on it again.
  void rearm();

 private:
  void watch();

  int fd_;
  Sint32 code_;
  int wake_ = -1;  // eventfd that ends the thread's wait
  std::mutex mutex_;
  std::condition_variable rearmed_;
  bool armed_ = true;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace lockroom

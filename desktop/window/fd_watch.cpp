#include "desktop/window/fd_watch.h"

#include <poll.h>
#ifndef __EMSCRIPTEN__
#include <sys/eventfd.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace lockroom {

Uint32 FdWatch::eventType() {
  static const Uint32 type = [] {
    const Uint32 t = SDL_RegisterEvents(1);
    // SDL reports exhaustion as the largest Uint32; it becomes 0, which the constructor tests
    // before starting a thread.
    return t == static_cast<Uint32>(-1) ? 0u : t;
  }();
  return type;
}

FdWatch::FdWatch(int fd, Sint32 code) : fd_(fd), code_(code) {
  if (fd_ < 0 || eventType() == 0) return;
#ifdef __EMSCRIPTEN__
  return;  // a page has no descriptor whose changes it could wait for
#else
  wake_ = ::eventfd(0, EFD_CLOEXEC);
#endif
  if (wake_ < 0) return;
  thread_ = std::thread([this] { watch(); });
}

FdWatch::~FdWatch() {
  // The thread may be asleep in poll or on rearmed_, so both are woken, with stop_ set first for
  // it to see. wake_ is closed only after the join, as poll still uses it.
  stop_ = true;
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
  }
  {
    std::lock_guard lock(mutex_);
    armed_ = true;
  }
  rearmed_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (wake_ >= 0) ::close(wake_);
}

void FdWatch::rearm() {
  {
    std::lock_guard lock(mutex_);
    armed_ = true;
  }
  rearmed_.notify_all();
}

void FdWatch::watch() {
  while (!stop_) {
    {
      std::unique_lock lock(mutex_);
      rearmed_.wait(lock, [this] { return armed_; });
      if (stop_) return;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    const int n = ::poll(fds, 2, -1);
    if (stop_) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nothing more can be watched; the loop goes on without change events
    }
    if (fds[0].revents & (POLLERR | POLLNVAL)) return;
    if (!(fds[0].revents & POLLIN)) continue;
    {
      std::lock_guard lock(mutex_);
      // Disarmed before the push; otherwise a quick rearm() from the loop could be overwritten and
      // the watch would stall.
      armed_ = false;
    }
    SDL_Event e{};
    e.type = eventType();
    e.user.code = code_;
    if (SDL_PushEvent(&e) != 1) {
      SDL_Delay(100);  // the queue is full: the loop is busy and will drain it; try again
      rearm();
    }
  }
}

}  // namespace lockroom

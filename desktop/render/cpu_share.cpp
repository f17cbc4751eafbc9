#include "desktop/render/cpu_share.h"

#include <cerrno>
#include <thread>

#include <SDL.h>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace lockroom {

namespace {

#ifdef __linux__
// Nice steps above the drawing thread: it then gets about nine tenths of a core both want,
// while the workers still get on when the machine's other work keeps every core busy (the
// lowest priority would leave them nothing then, and views would wait for their pictures).
constexpr int kNiceAbove = 10;
#endif

}  // namespace

std::size_t usableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
#endif
  const int sdl = SDL_GetCPUCount();
  if (sdl > 0) return static_cast<std::size_t>(sdl);
  const unsigned hw = std::thread::hardware_concurrency();
  return hw > 0 ? hw : 1;
}

void yieldToTheDrawingThread() {
#ifdef __linux__
  // On Linux (and Android) the nice value belongs to each thread, named by its id.
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, tid);
  if (errno == 0) setpriority(PRIO_PROCESS, tid, now + kNiceAbove);
#else
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
#endif
}

}  // namespace lockroom

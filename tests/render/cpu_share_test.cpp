// The renderer's threads follow the cores the process may use and stay below the drawing thread.

#include <gtest/gtest.h>

#include <thread>

#include "desktop/render/cpu_share.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace lockroom {
namespace {

TEST(CpuShare, ThreadsFollowTheCores) {
  struct Case {
    std::size_t cores, ahead, frame;
  };
  for (const Case c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{3, 2, 3}, Case{8, 7, 4}}) {
    EXPECT_EQ(aheadWorkersFor(c.cores), c.ahead) << c.cores << " cores";
    EXPECT_EQ(frameThreadsFor(c.cores, 4), c.frame) << c.cores << " cores";
  }
}

#ifdef __linux__
TEST(CpuShare, CoresAreThoseTheProcessMayRunOn) {
  // On a thread of its own pinned to one core, as `taskset -c N` pins a whole program.
  std::size_t seen = 0;
  std::thread([&] {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    seen = usableCores();
  }).join();
  EXPECT_EQ(seen, 1u);
  EXPECT_GE(usableCores(), 1u);
}

TEST(CpuShare, AWorkerYieldsToTheDrawingThread) {
  int before = 0, after = 0;
  std::thread([&] {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    before = getpriority(PRIO_PROCESS, tid);
    yieldToTheDrawingThread();
    after = getpriority(PRIO_PROCESS, tid);
  }).join();
  if (before >= 19) GTEST_SKIP() << "already at the lowest priority";
  EXPECT_GT(after, before);
  // Only the worker: the thread that asked keeps its priority.
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))), before);
}
#endif

}  // namespace
}  // namespace lockroom

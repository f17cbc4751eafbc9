/*
 * Checks a queue that hands calls from other threads to the one that runs them. Posting stores a
 * call under an owner's address and wakes the runner when a batch begins; runAll then runs that
 * batch on its caller's thread and returns how many calls ran. Discarding an owner removes its
 * calls that have not yet run.
 */
#include "platform/services/pending_calls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace lockroom {
namespace {

TEST(PendingCallsTest, CallsFromOtherThreadsRunOnTheRunningThreadInTheirOrder) {
  // Atomic because the wake function can be called on the posting threads.
  std::atomic<int> wakes{0};
  PendingCalls pending([&] { ++wakes; });
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> ranOn;
  {
    std::vector<std::thread> threads;  // libc++ (the phone's) has no std::jthread yet
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i)
          pending.post(this, [&, t, i] {
            // These vectors need no lock: they are written only inside runAll, on the test's own
            // thread.
            seen[static_cast<std::size_t>(t)].push_back(i);
            ranOn.push_back(std::this_thread::get_id());
          });
      });
    // With every poster finished, the one runAll below must find all 4 * 500 = 2000 calls.
    for (auto& thread : threads) thread.join();
  }
  EXPECT_TRUE(seen[0].empty()) << "nothing runs before runAll";
  EXPECT_GE(wakes.load(), 1);
  EXPECT_EQ(pending.runAll(), std::size_t{kThreads * kEach});
  // Order is checked within each posting thread; how the threads interleave is left open.
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), std::size_t{kEach});
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], i);
  }
  for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(pending.empty());
}

TEST(PendingCallsTest, WakesOncePerBatch) {
  int wakes = 0;
  PendingCalls pending([&] { ++wakes; });
  pending.post(nullptr, [] {});
  pending.post(nullptr, [] {});
  EXPECT_EQ(wakes, 1);
  pending.runAll();
  pending.post(nullptr, [] {});
  EXPECT_EQ(wakes, 2);
}

TEST(PendingCallsTest, ACallPostedWhileRunningWaitsForTheNextRound) {
  int wakes = 0;
  PendingCalls pending([&] { ++wakes; });
  int runs = 0;
  pending.post(nullptr, [&] {
    ++runs;
    pending.post(nullptr, [&] { ++runs; });
  });
  EXPECT_EQ(pending.runAll(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(wakes, 2) << "the new batch needs its own wake-up";
  EXPECT_EQ(pending.runAll(), 1u);
  EXPECT_EQ(runs, 2);
}

TEST(PendingCallsTest, DiscardDropsAnOwnersCallsEvenInTheRoundUnderWay) {
  PendingCalls pending;
  int a = 0, b = 0;
  // Only the addresses tell the owners apart; the equal values play no part.
  const int ownerA = 0, ownerB = 0;
  pending.post(&ownerA, [&] { ++a; });
  pending.post(&ownerB, [&] {
    ++b;
    pending.discard(&ownerA);  // as a service destroyed by a notification would
  });
  pending.post(&ownerA, [&] { ++a; });
  pending.post(&ownerB, [&] { ++b; });
  // Four were posted, but the second call discards the third, which is neither run nor counted.
  EXPECT_EQ(pending.runAll(), 3u);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  pending.post(&ownerA, [&] { ++a; });
  pending.post(&ownerB, [&] { ++b; });
  pending.discard(&ownerA);
  EXPECT_EQ(pending.runAll(), 1u);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

}  // namespace
}  // namespace lockroom

// A game killed in the middle of saving: the next run finds the last saved record or the one
// being saved, whole, never a mix and never a damaged file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace lockroom {
namespace {

constexpr int kKeys = 30;

// Every key of save number `n` holds a list of n's, large enough that a save spans many pages.
void fillRecord(LocalStore& store, int n) {
  for (int key = 0; key < kKeys; ++key) {
    store.set("key" + std::to_string(key), StoreValue(std::vector<int>(100, n)));
  }
}

// Saves numbers 1, 2, 3, ... until killed, telling `report` each one that was flushed.
[[noreturn]] void saveForever(const std::string& dir, int report) {
  SqliteStoreProvider provider(dir);
  LocalStore& store = provider.open("Game221");
  for (int n = store.hasRecord() ? store.get("key0")->at(0).get<int>() + 1 : 1;; ++n) {
    fillRecord(store, n);
    if (store.flush() && write(report, &n, sizeof n) != sizeof n) {
      _exit(1);
    }
  }
}

TEST(StoreCrash, KilledWhileSavingLeavesOneWholeRecord) {
  TempDir dir;
  int lastSeen = 0;
  // Kill points spread over a few saves; some land inside the write and leave its journal behind.
  for (int round = 0; round < 24; ++round) {
    const int delay = round * 677 % 16000;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      saveForever(dir.path(), pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int flushed = 0;
    ASSERT_EQ(read(pipeEnds[0], &flushed, sizeof flushed), static_cast<ssize_t>(sizeof flushed));
    usleep(static_cast<useconds_t>(delay));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (int got = 0; read(pipeEnds[0], &got, sizeof got) == sizeof got;) {
      flushed = got;  // the last save known to be complete
    }
    close(pipeEnds[0]);

    // The reader comes first: it must also find the record whole after the interrupted write.
    EXPECT_TRUE(SqliteStoreProvider::recordOnDisk(dir.path(), "Game221"));
    SqliteStoreProvider provider(dir.path());
    LocalStore& store = provider.open("Game221");
    ASSERT_EQ(store.keys().size(), static_cast<std::size_t>(kKeys)) << "after delay " << delay;
    const int n = store.get("key0")->at(0).get<int>();
    EXPECT_TRUE(n == flushed || n == flushed + 1) << n << " after " << flushed;
    for (int key = 0; key < kKeys; ++key) {
      EXPECT_EQ(store.get("key" + std::to_string(key)), StoreValue(std::vector<int>(100, n)));
    }
    EXPECT_GT(n, lastSeen);
    lastSeen = n;
  }
  EXPECT_TRUE(filesStartingWith(dir.path(), "lockroom.db.damaged-").empty());
}

}  // namespace
}  // namespace lockroom

// The store on a small disk: its files stay small however many saves a run makes, and a clear
// that the disk refuses is made at the next start, so that the old record is never offered.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace lockroom {
namespace {

namespace fs = std::filesystem;

// The bytes the files of `dir` take on the disk.
std::uintmax_t bytesOnDisk(const std::string& dir) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  return total;
}

// A record as large as a level's: 60 rows of lists.
void fillLevelRecord(LocalStore& store, int n) {
  for (int key = 0; key < 12; ++key) {
    store.set("K" + std::to_string(key), StoreValue(std::vector<int>(50, n + key)));
  }
}

TEST(SmallDisk, ManySavesKeepTheFilesSmall) {
  TempDir dir;
  SqliteStoreProvider provider(dir.path());
  LocalStore& store = provider.open("Game221");
  std::uintmax_t most = 0;
  for (int n = 0; n < 600; ++n) {
    fillLevelRecord(store, n);
    ASSERT_TRUE(store.flush()) << "save " << n;
    most = std::max(most, bytesOnDisk(dir.path()));
  }
  // The file, 16 pages of log with the save that fills them, and the log's index.
  EXPECT_LT(most, 200u * 1024) << "at most " << most << " bytes";
}

// Runs `body` in a child whose files cannot grow past `limit` bytes (writes past it fail as
// on a full disk); its standard error goes to `errFile`. Returns the child's exit status.
int withFilesLimitedTo(rlim_t limit, const std::string& errFile, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) _exit(100);
    signal(SIGXFSZ, SIG_IGN);  // a refused write fails with EFBIG instead of ending the child
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &bound) != 0) _exit(101);
    const int status = body();
    std::fflush(stderr);
    _exit(status);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SmallDisk, AClearTheDiskRefusesIsMadeAtTheNextStart) {
  TempDir dir;
  TempDir logs;
  {
    SqliteStoreProvider provider(dir.path());
    fillLevelRecord(provider.open("Game221"), 7);
    ASSERT_TRUE(provider.open("Game221").flush());
    fillLevelRecord(provider.open("Level22221"), 9);
    ASSERT_TRUE(provider.open("Level22221").flush());
  }
  // No file may grow past its first kilobyte: the clear cannot be made.
  const int status = withFilesLimitedTo(1024, logs.file("err"), [&] {
    SqliteStoreProvider provider(dir.path());
    LocalStore& store = provider.open("Game221");
    if (!store.hasRecord()) return 1;
    store.clear();
    return store.hasRecord() ? 2 : 0;
  });
  ASSERT_EQ(status, 0) << readBytes(logs.file("err"));
  EXPECT_EQ(linesWith(readBytes(logs.file("err")),
                      {"cannot clear store \"Game221\"", "; it is cleared at the next start"}),
            1)
      << readBytes(logs.file("err"));

  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir.path(), "Game221"));
  testing::internal::CaptureStderr();
  {
    SqliteStoreProvider provider(dir.path());
    EXPECT_FALSE(provider.open("Game221").hasRecord());
    EXPECT_EQ(provider.open("Level22221").get("K0"), StoreValue(std::vector<int>(50, 9)));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Made for good: the mark is gone and the file holds no row of the store.
  EXPECT_TRUE(filesStartingWith(dir.path(), "lockroom.db-clear-").empty());
  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir.path(), "Game221"));
  EXPECT_TRUE(SqliteStoreProvider::recordOnDisk(dir.path(), "Level22221"));
}

TEST(SmallDisk, ASaveAfterARefusedClearReplacesTheRecordAndTheMark) {
  TempDir dir;
  TempDir logs;
  {
    SqliteStoreProvider provider(dir.path());
    fillLevelRecord(provider.open("Game221"), 7);
    ASSERT_TRUE(provider.open("Game221").flush());
  }
  ASSERT_EQ(withFilesLimitedTo(1024, logs.file("err"), [&] {
              SqliteStoreProvider provider(dir.path());
              provider.open("Game221").clear();
              return 0;
            }),
            0);
  ASSERT_EQ(filesStartingWith(dir.path(), "lockroom.db-clear-").size(), 1u);
  {
    SqliteStoreProvider provider(dir.path());
    LocalStore& store = provider.open("Game221");
    fillLevelRecord(store, 8);
    ASSERT_TRUE(store.flush());
  }
  EXPECT_TRUE(filesStartingWith(dir.path(), "lockroom.db-clear-").empty());
  SqliteStoreProvider provider(dir.path());
  EXPECT_EQ(provider.open("Game221").get("K0"), StoreValue(std::vector<int>(50, 8)));
}

}  // namespace
}  // namespace lockroom

// Several games on one data folder at once: each starts on it (a fresh folder or one with a
// database), saves its own level again and again, and every record is there at the end; no good
// file is ever moved aside and nothing is reported.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace lockroom {
namespace {

constexpr int kGames = 4;
constexpr int kSaves = 25;

std::string storeOf(int game) { return "Level" + std::to_string(game); }

// One game: waits until `start` is closed, starts on `dir` and saves its store kSaves times,
// each time with the save's number. Exits with the number of saves that failed; what it
// reports goes to `errFile`.
[[noreturn]] void playGame(const std::string& dir, int game, int start, const std::string& errFile) {
  if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) _exit(100);
  char byte;
  if (read(start, &byte, 1) != 0) _exit(101);
  int failed = 0;
  {
    SqliteStoreProvider provider(dir);
    LocalStore& store = provider.open(storeOf(game));
    for (int n = 1; n <= kSaves; ++n) {
      store.set("n", StoreValue(n));
      store.set("game", StoreValue(game));
      failed += store.flush() ? 0 : 1;
    }
  }
  std::fflush(stderr);
  _exit(failed);
}

// Starts kGames games on `dir` together; each must exit 0 with nothing on standard error.
void playAtOnce(const TempDir& dir, const TempDir& logs) {
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      playGame(dir.path(), game, start[0], logs.file("game" + std::to_string(game)));
    }
    games.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all of them go
  for (int game = 0; game < kGames; ++game) {
    int status = 0;
    ASSERT_EQ(waitpid(games[game], &status, 0), games[game]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "game " << game << " status " << status << ": "
        << readBytes(logs.file("game" + std::to_string(game)));
    EXPECT_EQ(readBytes(logs.file("game" + std::to_string(game))), "") << "game " << game;
  }
}

void expectEveryRecord(const TempDir& dir) {
  SqliteStoreProvider provider(dir.path());
  ASSERT_TRUE(provider.onDisk());
  for (int game = 0; game < kGames; ++game) {
    LocalStore& store = provider.open(storeOf(game));
    EXPECT_EQ(store.get("n"), StoreValue(kSaves)) << storeOf(game);
    EXPECT_EQ(store.get("game"), StoreValue(game)) << storeOf(game);
  }
  EXPECT_TRUE(filesStartingWith(dir.path(), "lockroom.db.damaged-").empty());
}

TEST(StoreConcurrency, GamesStartingTogetherOnAFreshFolderKeepEverySave) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    TempDir logs;
    playAtOnce(dir, logs);
    expectEveryRecord(dir);
  }
}

TEST(StoreConcurrency, GamesSavingTogetherOnAnExistingDatabaseAllSucceed) {
  TempDir dir;
  { SqliteStoreProvider provider(dir.path()); }
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir logs;
    playAtOnce(dir, logs);
    expectEveryRecord(dir);
  }
}

}  // namespace
}  // namespace lockroom

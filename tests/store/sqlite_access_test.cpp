// Places the store may not look into or read: nothing there is known to be bad, so nothing is
// moved or replaced; the run goes on without saves after one report.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/file_access.h"
#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"
#include "tests/store/unprivileged_child.h"

namespace lockroom {
namespace {

namespace fs = std::filesystem;

// A file whose name starts like this would show that the save file had been moved aside.
constexpr std::string_view kAsidePrefix = "lockroom.db.damaged-";
// The length is given because the 16th byte is a zero; a view made from the plain literal would
// stop after 15.
constexpr std::string_view kHeader{"SQLite format 3\0", 16};

// Gives `path` to the user the child runs as, with `mode`.
void handOver(const std::string& path, mode_t mode) {
  // Only root can give files away; otherwise they stay with the user running the tests. A failed
  // ASSERT leaves just this function, and the caller runs on.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

TEST(PathCheck, TellsAbsentFromPresentFromCannotTell) {
  TempDir dir;
  writeBytes(dir.file("file"), "x");
  fs::create_directory_symlink("loop", dir.file("loop"));  // a link to itself
  EXPECT_EQ(checkPath(dir.file("file")).state, PathState::kPresent);
  EXPECT_EQ(checkPath(dir.file("loop")).state, PathState::kPresent) << "the link itself is there";
  EXPECT_EQ(checkPath(dir.file("missing")).state, PathState::kAbsent);
  EXPECT_EQ(checkPath(dir.file("file/below")).state, PathState::kAbsent) << "a file is no folder";
  // Following the link never ends, so the system gives up and nothing is known about the file
  // behind it.
  const PathCheck looped = checkPath(dir.file("loop/lockroom.db"));
  EXPECT_EQ(looped.state, PathState::kUnknown);
  EXPECT_NE(looped.error.find("symbolic links"), std::string::npos) << looped.error;
}

// Only as many bytes as the header has are compared: 16 matching bytes with more after them still
// match, while the 6 bytes of "SQLite" begin like the header and yet differ.
TEST(PathCheck, ReadingTheStartOfAFile) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    FileStart expected;
  };
  const Case cases[] = {
      {"empty", "", FileStart::kEmpty},
      {"database", std::string(kHeader) + "more", FileStart::kMatches},
      {"short", "SQLite", FileStart::kDiffers},
      {"other", std::string(64, 'x'), FileStart::kDiffers},
  };
  for (const Case& c : cases) {
    writeBytes(dir.file(c.name), c.bytes);
    std::string error;
    EXPECT_EQ(readFileStart(dir.file(c.name), kHeader, error), c.expected) << c.name;
  }
  // What cannot be read, whoever runs the tests: a folder, a place behind a loop of links.
  fs::create_directory(dir.file("folder"));
  fs::create_directory_symlink("loop", dir.file("loop"));
  // A missing file is unreadable here, though checkPath calls it absent. Each failure must also
  // fill in the error text.
  for (const std::string& path : {dir.file("folder"), dir.file("loop/lockroom.db"), dir.file("missing")}) {
    std::string error;
    EXPECT_EQ(readFileStart(path, kHeader, error), FileStart::kUnreadable) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

class NoAccess : public testing::Test {
 protected:
  void SetUp() override {
    // Root passes permission checks, so denied access shows only in a child without privileges. A
    // skip in SetUp also keeps the test body from running.
    if (!canDropPrivileges()) GTEST_SKIP() << "cannot run a child without privileges";
    // The child must get through the outer folder, or it would fail there and not at the data
    // folder.
    handOver(dir_.path(), 0700);
  }

  TempDir dir_;
  std::string dataDir_ = dir_.file("data");
};

TEST_F(NoAccess, DataFolderThatCannotBeEnteredGivesOneReportAndARunWithoutSaves) {
  for (const mode_t mode : {mode_t{0}, mode_t{0600}}) {  // nothing at all; no x bit
    fs::create_directories(dataDir_);
    handOver(dataDir_, mode);
    // The child's findings come back as its status: 0 if there is no store on disk, no save and no
    // record found, otherwise 1.
    const ChildRun run = runUnprivileged([&] {
      SqliteStoreProvider provider(dataDir_);
      LocalStore& store = provider.open("Game221");
      store.set("CFRAME", 1);
      const bool saved = store.flush();
      const bool found = SqliteStoreProvider::recordOnDisk(dataDir_, "Game221");
      return provider.onDisk() || saved || found ? 1 : 0;
    });
    ASSERT_TRUE(run.finished) << "mode " << mode << ": still running; " << run.output.substr(0, 500);
    EXPECT_EQ(run.status, 0) << run.output;
    // The provider and the separate lookup both meet the closed folder, yet only one line is
    // written.
    EXPECT_EQ(lineCount(run.output), 1) << run.output;
    EXPECT_EQ(linesWith(run.output, {dataDir_, "cannot look at it", "not saved"}), 1) << run.output;
    // Without root the test itself needs the access bits back before it can look inside and remove
    // the folder for the next mode.
    chmod(dataDir_.c_str(), 0700);
    EXPECT_TRUE(fs::is_empty(dataDir_)) << "nothing moved or made";
    fs::remove_all(dataDir_);
  }
}

TEST_F(NoAccess, UnreadableSaveFileIsKeptWhereItIsAndNotReplaced) {
  {
    // The block destroys the provider before the file's bytes are taken for the later comparison.
    SqliteStoreProvider provider(dataDir_);
    provider.open("Game221").set("CFRAME", 3);
    ASSERT_TRUE(provider.open("Game221").flush());
  }
  const std::string path = SqliteStoreProvider::databasePath(dataDir_);
  const std::string original = readBytes(path);
  // The folder stays open to the child and only the file is closed, so the file can be found but
  // not read.
  handOver(dataDir_, 0700);
  handOver(path, 0);
  const ChildRun run = runUnprivileged([&] {
    const bool found = SqliteStoreProvider::recordOnDisk(dataDir_, "Game221");
    SqliteStoreProvider provider(dataDir_);
    LocalStore& store = provider.open("Game221");
    const bool loaded = store.hasRecord();
    store.set("CFRAME", 1);
    const bool saved = store.flush();
    return provider.onDisk() || found || loaded || saved ? 1 : 0;
  });
  ASSERT_TRUE(run.finished) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(lineCount(run.output), 2) << "the reader's report and the game's" << run.output;
  EXPECT_EQ(linesWith(run.output, {path, "no access", "kept"}), 2) << run.output;
  EXPECT_EQ(linesWith(run.output, {"not saved"}), 1) << run.output;
  EXPECT_EQ(linesWith(run.output, {"damaged"}), 0) << run.output;

  EXPECT_TRUE(filesStartingWith(dataDir_, kAsidePrefix).empty());
  // Access is restored before the comparison, since without root the test could not read a file of
  // mode 0 either.
  chmod(path.c_str(), 0600);
  EXPECT_EQ(readBytes(path), original);
  // Once it can be read again, the game continues where it was.
  EXPECT_EQ(SqliteStoreProvider(dataDir_).open("Game221").get("CFRAME"), StoreValue(3));
}

}  // namespace
}  // namespace lockroom

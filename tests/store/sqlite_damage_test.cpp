// The disk store meets bad files, bad rows and failing writes: it keeps working, keeps the bad
// data on disk, and says so once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/sqlite_store.h"
#include "platform/store/stored_value.h"
#include "tests/store/store_test_support.h"

namespace lockroom {
namespace {

namespace fs = std::filesystem;

// Only the fixed start of a moved file's name. Tests find moved files by listing the folder, and
// the journal of a moved file matches this prefix too.
constexpr std::string_view kAsidePrefix = "lockroom.db.damaged-";

// Writes a record through a provider and closes it, leaving a good database file in `dir`.
void saveRecord(const std::string& dir, std::string_view store, std::string_view key,
                StoreValue value) {
  // The provider lives only inside this helper, so its connection is gone before a caller edits
  // the file directly.
  SqliteStoreProvider provider(dir);
  LocalStore& local = provider.open(store);
  local.set(key, std::move(value));
  ASSERT_TRUE(local.flush());
}

// A good database holding a record with enough pages that cutting it leaves a broken file.
void saveLargeRecord(const std::string& dir) {
  SqliteStoreProvider provider(dir);
  LocalStore& local = provider.open("Game221");
  // 40 keys of 200 equal numbers each: as compact JSON, keys 0 to 9 take 401 bytes and keys 10 to
  // 39 take 601, about 22 KB in all.
  for (int i = 0; i < 40; ++i) {
    local.set("key" + std::to_string(i), StoreValue(std::vector<int>(200, i)));
  }
  ASSERT_TRUE(local.flush());
}

// One way to spoil the database. `make` gets the data folder and the database path and runs before
// any provider under test opens them; `reason` has to appear on the same report line as the path.
// `name` becomes part of the test's name, so it must be unique and hold only letters and digits.
struct DamagedFile {
  const char* name;
  std::function<void(const std::string& dir, const std::string& path)> make;
  const char* reason;  // part of the report
};

const DamagedFile kDamagedFiles[] = {
    {"Truncated",
     [](const std::string& dir, const std::string& path) {
       saveLargeRecord(dir);
       // The first half keeps the SQLite header, so the file still looks like a database, but
       // pages it refers to are gone.
       fs::resize_file(path, fs::file_size(path) / 2);
     },
     "malformed"},
    {"TruncatedByOneByte",  // a small record: its last page holds the key's index
     [](const std::string& dir, const std::string& path) {
       {
         // The inner block closes the provider before the file is cut; otherwise an open
         // connection would still be using the file while its size changes.
         SqliteStoreProvider provider(dir);
         LocalStore& local = provider.open("Game221");
         for (const char* key : {"CFRAME", "Score", "TIME", "FLAG_ARR", "OBJECTTAKE_ARR"}) {
           local.set(key, StoreValue(std::vector<int>(4, 1)));
         }
         ASSERT_TRUE(local.flush());
       }
       fs::resize_file(path, fs::file_size(path) - 1);
     },
     "integrity check"},
    {"Garbage",
     [](const std::string&, const std::string& path) {
       // Whole phrases of 26 bytes are added until 8192 is reached, so the file ends up with 316
       // of them, 8216 bytes. Nothing in it resembles a SQLite header.
       std::string bytes;
       while (bytes.size() < 8192) bytes += "not a database at all \x01\x02\xff ";
       writeBytes(path, bytes);
     },
     "not a database"},
    {"GarbageAfterAGoodHeader",
     [](const std::string& dir, const std::string& path) {
       saveLargeRecord(dir);
       std::string bytes = readBytes(path);
       // SQLite's header takes the first 100 bytes. Starting at 100 and changing each seventh byte
       // (100, 107, 114, ...) leaves the header whole and spoils the pages behind it.
       for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
       writeBytes(path, bytes);
     },
     "malformed"},
    {"AnotherProgramsDatabase",
     [](const std::string&, const std::string& path) {
       RawDatabase raw(path);
       // This is a sound SQLite file, so the refusal has to come from whose database it is, not
       // from broken pages.
       raw.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('shopping');");
     },
     "not a Lockroom database"},
    {"RecordsTableOfAnotherShape",
     [](const std::string&, const std::string& path) {
       RawDatabase raw(path);
       raw.exec(
           "PRAGMA application_id = 1280004685; PRAGMA user_version = 1;"
           "CREATE TABLE records(store, key, value, PRIMARY KEY(store, key));"
           "INSERT INTO records VALUES('Game221', 'CFRAME', '3');");
     },
     "laid out differently"},
    {"NewerLayoutVersion",
     [](const std::string& dir, const std::string& path) {
       saveRecord(dir, "Game221", "CFRAME", 3);
       // Only the version number differs from a good file. The temporary connection closes at the
       // end of the statement, before the test opens the file.
       RawDatabase(path).exec("PRAGMA user_version = 2");
     },
     "unknown layout version 2"},
    {"ExtraTableAndTrigger",
     [](const std::string& dir, const std::string& path) {
       saveRecord(dir, "Game221", "CFRAME", 3);
       // The saved record stays intact here; the additional table and trigger alone make the whole
       // file count as damaged. Left in place, the trigger would run on each row inserted into
       // records.
       RawDatabase(path).exec(
           "CREATE TABLE spy(value TEXT);"
           "CREATE TRIGGER copy AFTER INSERT ON records BEGIN INSERT INTO spy VALUES(new.value); "
           "END;");
     },
     "other tables"},
    {"FolderInPlaceOfTheFile",
     [](const std::string&, const std::string& path) {
       // The file inside lets the tests prove that a folder is moved together with what it holds.
       fs::create_directory(path);
       writeBytes(path + "/inside", "kept");
     },
     "cannot be opened"},
};

// Gives each test a fresh folder whose lockroom.db was already spoiled by one entry of the table,
// plus a way to compare its contents before and after, whether it is a file or a folder.
class DamagedDatabaseFile : public testing::TestWithParam<DamagedFile> {
 protected:
  void SetUp() override { GetParam().make(dir_.path(), path_); }

  // The file's bytes, or the one file inside it for a folder.
  std::string contents(const std::string& path) const {
    // The "folder:" mark keeps a folder from comparing equal to a plain file with the same bytes:
    // the folder case yields "folder:kept".
    return fs::is_directory(path) ? "folder:" + readBytes(path + "/inside") : readBytes(path);
  }

  // Must stay declared before `path_`, whose initializer calls `dir_.file()`; members are
  // initialized in the order of their declaration.
  TempDir dir_;
  std::string path_ = dir_.file("lockroom.db");
};

// recordOnDisk answers no for a damaged file and leaves repair to a provider: bytes and place stay
// as they were. The second call checks that the report is not repeated within one process,
// although no provider object links the two calls.
TEST_P(DamagedDatabaseFile, ReaderOnlyReportsIt) {
  const std::string original = contents(path_);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir_.path(), "Game221"));
  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir_.path(), "Game221"));
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(reports), 1) << reports;
  EXPECT_EQ(linesWith(reports, {path_, "damaged", GetParam().reason}), 1) << reports;
  EXPECT_EQ(contents(path_), original);
  EXPECT_TRUE(filesStartingWith(dir_.path(), kAsidePrefix).empty());
}

// Opening a provider does the whole recovery: the bad file gets a new name, an empty database
// takes its place, and saving works at once. The bytes are noted before that and compared with the
// moved file afterwards.
TEST_P(DamagedDatabaseFile, IsMovedAsideWithItsBytesAndANewDatabaseWorks) {
  const std::string original = contents(path_);
  testing::internal::CaptureStderr();
  {
    SqliteStoreProvider provider(dir_.path());
    EXPECT_TRUE(provider.onDisk());
    LocalStore& store = provider.open("Game221");
    EXPECT_FALSE(store.hasRecord());
    EXPECT_FALSE(store.get("CFRAME").has_value());
    store.set("CFRAME", 2);
    EXPECT_TRUE(store.flush());
  }
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(reports), 1) << reports;
  // linesWith wants all four parts on one line, so the path, the reason and the outcome have to be
  // in a single report.
  EXPECT_EQ(linesWith(reports, {path_, "damaged", GetParam().reason, "moved aside"}), 1) << reports;

  const auto aside = filesStartingWith(dir_.path(), kAsidePrefix);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(contents(aside[0]), original);
  EXPECT_NE(reports.find(aside[0]), std::string::npos) << "report names the new place";

  EXPECT_TRUE(SqliteStoreProvider::recordOnDisk(dir_.path(), "Game221"));
  // A second start finds the new database good, so it must read the value back without writing
  // anything to standard error.
  testing::internal::CaptureStderr();
  SqliteStoreProvider again(dir_.path());
  EXPECT_EQ(again.open("Game221").get("CFRAME"), StoreValue(2));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabaseFile, testing::ValuesIn(kDamagedFiles),
                         [](const auto& param) { return std::string(param.param.name); });

// Both files sit at the same path and are moved within moments of each other, so a name made only
// from the time in seconds could collide and overwrite the first. Both sets of bytes must survive.
TEST(DamagedDatabase, EveryDamagedFileIsKeptEvenWithinTheSameSecond) {
  TempDir dir;
  const std::string path = dir.file("lockroom.db");
  testing::internal::CaptureStderr();
  for (const char* bytes : {"first broken file ..........", "second broken file ........."}) {
    writeBytes(path, std::string(bytes) + std::string(4096, '!'));
    SqliteStoreProvider provider(dir.path());
    EXPECT_TRUE(provider.onDisk());
  }
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(reports, {"moved aside"}), 2) << reports;
  std::vector<std::string> kept;
  for (const auto& file : filesStartingWith(dir.path(), kAsidePrefix)) {
    // Six bytes are enough to tell the two apart: "first " with its space, and "second".
    kept.push_back(readBytes(file).substr(0, 6));
  }
  // A directory listing has no promised order, so the list is sorted before it is compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first ", "second"}));
}

// SQLite looks for a rollback journal under the database's name plus "-journal". One left behind
// would sit beside the new database, which it does not belong to, so it has to move with its file
// and keep a matching name.
TEST(DamagedDatabase, JournalOfTheDamagedFileGoesWithIt) {
  TempDir dir;
  const std::string path = dir.file("lockroom.db");
  writeBytes(path, std::string(4096, '?'));
  writeBytes(path + "-journal", "an old journal");
  {
    testing::internal::CaptureStderr();
    SqliteStoreProvider provider(dir.path());
    testing::internal::GetCapturedStderr();
    // The value is set through one open() call and flushed through another, which works only
    // because both give the same store for the same name.
    provider.open("Game221").set("CFRAME", 1);
    EXPECT_TRUE(provider.open("Game221").flush());
  }
  const auto aside = filesStartingWith(dir.path(), kAsidePrefix);
  ASSERT_EQ(aside.size(), 2u);
  // Either file may be listed first, so the one without the suffix is taken as the database.
  const std::string file = aside[0].ends_with("-journal") ? aside[1] : aside[0];
  EXPECT_EQ(readBytes(file + "-journal"), "an old journal");
  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_TRUE(SqliteStoreProvider::recordOnDisk(dir.path(), "Game221"));
}

// SQLite treats a file of zero bytes as a new database. There is nothing in it to keep, so it is
// neither reported nor moved.
TEST(DamagedDatabase, EmptyFileIsTakenAsANewDatabase) {
  TempDir dir;
  writeBytes(dir.file("lockroom.db"), "");
  testing::internal::CaptureStderr();
  {
    SqliteStoreProvider provider(dir.path());
    provider.open("Game221").set("CFRAME", 1);
    EXPECT_TRUE(provider.open("Game221").flush());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(filesStartingWith(dir.path(), kAsidePrefix).empty());
  EXPECT_TRUE(SqliteStoreProvider::recordOnDisk(dir.path(), "Game221"));
}

// Asking about a record must have no side effects: a missing file or folder is an ordinary "no",
// without a report, and the folder is still empty at the end.
TEST(DamagedDatabase, NoDatabaseFileMeansNoRecordAndIsNotCreatedByTheReader) {
  TempDir dir;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir.path(), "Game221"));
  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir.file("missing"), "Game221"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A row that the store itself would not write. `blob` chooses whether the value is inserted as a
// blob or as text.
struct BadValue {
  const char* name;
  std::string key;
  std::string value;
  bool blob;
  const char* problem;  // part of the report
};

// nested(3) gives "[[[]]]": valid JSON, three levels deep.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each limit is crossed narrowly with otherwise good data, so only that limit can refuse the row.
// Oversized is the limit plus its two quotes; TooDeep is one level over; KeyTooLong is one byte
// over and has the valid value "1". KeyWithLineBreak checks that a key cannot split its report
// into two lines.
const BadValue kBadValues[] = {
    {"InvalidJson", "CFRAME", "[1, 2", false, "not valid JSON"},
    {"EmptyText", "CFRAME", "", false, "not valid JSON"},
    {"NotUtf8", "CFRAME", "\"\xff\xfe\"", false, "not valid JSON"},
    {"Blob", "CFRAME", "[1, 2]", true, "not text"},
    {"Oversized", "GAME_Arr", "\"" + std::string(kMaxStoredValueBytes, 'a') + "\"", false,
     "over the limit"},
    {"TooDeep", "OBJECTTAKE_ARR", nested(kMaxStoredValueDepth + 1), false, "levels deep"},
    {"KeyTooLong", std::string(kMaxStoredKeyBytes + 1, 'k'), "1", false, "bytes long"},
    {"KeyWithLineBreak", "CF\nRAME", "{", false, "not valid JSON"},
};

// A database holding the bad row in both level stores: level 1 also has a good key, level 2 has
// nothing else.
class BadStoredValue : public testing::TestWithParam<BadValue> {
 protected:
  void SetUp() override {
    // Saving through the store comes first because it creates the records table that the raw
    // inserts need.
    saveRecord(dir_.path(), "Game221", "Score", 7);
    RawDatabase raw(path_);
    raw.insert("Game221", GetParam().key, GetParam().value, GetParam().blob);
    raw.insert("Level22221", GetParam().key, GetParam().value, GetParam().blob);
  }

  // A new connection for each call reads what is on disk, not what a store holds in memory.
  std::optional<std::string> rawValue(std::string_view store) {
    return RawDatabase(path_).value(store, GetParam().key);
  }

  TempDir dir_;
  std::string path_ = dir_.file("lockroom.db");
};

// The bad row is hidden from keys(), get(), hasRecord() and recordOnDisk alike, while a good row
// in the same store stays readable. Two runs with new providers still give just two lines, one for
// each store, so reports are remembered beyond the life of a provider.
TEST_P(BadStoredValue, CountsAsMissingAndIsReportedOnce) {
  const BadValue& bad = GetParam();
  testing::internal::CaptureStderr();
  for (int run = 0; run < 2; ++run) {
    SqliteStoreProvider provider(dir_.path());
    LocalStore& level1 = provider.open("Game221");
    EXPECT_EQ(level1.keys(), std::vector<std::string>{"Score"});
    EXPECT_EQ(level1.get("Score"), StoreValue(7));
    EXPECT_FALSE(level1.get(bad.key).has_value());
    EXPECT_FALSE(provider.open("Level22221").hasRecord());
    EXPECT_TRUE(SqliteStoreProvider::recordOnDisk(dir_.path(), "Game221"));
    EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dir_.path(), "Level22221"));
  }
  const std::string reports = testing::internal::GetCapturedStderr();
  // The opening quote and the first two characters of the key. That part stays the same when a
  // long key is shortened or a line break is escaped: "CF\nRAME" still begins with "CF".
  const std::string shownKey = "\"" + bad.key.substr(0, 2);
  EXPECT_EQ(lineCount(reports), 2) << reports;
  EXPECT_EQ(linesWith(reports, {"\"Game221\"", path_, shownKey, bad.problem}), 1) << reports;
  EXPECT_EQ(linesWith(reports, {"\"Level22221\"", path_, shownKey, bad.problem}), 1) << reports;
  EXPECT_EQ(rawValue("Game221"), bad.value) << "left on disk as it was";
}

// Opening a store or setting a value leaves the bad row on disk. A flush replaces the store's
// whole record, which drops the row, and clear() removes it without a flush. Each affects its own
// store only, so Level22221 keeps its row through the flush of Game221.
TEST_P(BadStoredValue, StaysOnDiskUntilItsStoreIsFlushedOrCleared) {
  testing::internal::CaptureStderr();
  SqliteStoreProvider provider(dir_.path());
  provider.open("Game221").set("Score", 9);
  provider.open("Level22221");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rawValue("Game221"), GetParam().value);
  ASSERT_TRUE(provider.open("Game221").flush());
  EXPECT_FALSE(rawValue("Game221").has_value());
  EXPECT_EQ(rawValue("Level22221"), GetParam().value);
  provider.open("Level22221").clear();
  EXPECT_FALSE(rawValue("Level22221").has_value());
  EXPECT_EQ(SqliteStoreProvider(dir_.path()).open("Game221").get("Score"), StoreValue(9));
}

INSTANTIATE_TEST_SUITE_P(Rows, BadStoredValue, testing::ValuesIn(kBadValues),
                         [](const auto& param) { return std::string(param.param.name); });

// The data path leads through a plain file, so the folder cannot be created even by root. Stores
// must then work from memory, with failing flushes and one report for the whole sequence.
TEST(StoreWriteFailure, DataFolderThatCannotBeMadeLeavesStoresInMemory) {
  TempDir dir;
  writeBytes(dir.file("plain"), "a file where a folder should be");
  const std::string dataDir = dir.file("plain") + "/lockroom";
  testing::internal::CaptureStderr();
  SqliteStoreProvider provider(dataDir);
  EXPECT_FALSE(provider.onDisk());
  LocalStore& store = provider.open("Game221");
  store.set("CFRAME", 3);
  EXPECT_EQ(store.get("CFRAME"), StoreValue(3));
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  store.clear();
  EXPECT_FALSE(store.hasRecord());
  EXPECT_FALSE(SqliteStoreProvider::recordOnDisk(dataDir, "Game221"));
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(reports), 1) << reports;
  EXPECT_EQ(linesWith(reports, {"cannot create data folder", dataDir}), 1) << reports;
}

// The folder vanishes after a successful save, while the connection is open. Two flushes fail but
// give one save report; only matching lines are counted, so the failing clear() may add its own.
TEST(StoreWriteFailure, FolderRemovedWhileRunningFailsFlushesOnce) {
  TempDir dir;
  const std::string dataDir = dir.file("data");
  SqliteStoreProvider provider(dataDir);
  LocalStore& store = provider.open("Game221");
  store.set("CFRAME", 1);
  ASSERT_TRUE(store.flush());
  fs::remove_all(dataDir);
  store.set("CFRAME", 2);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  store.clear();
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(reports, {"cannot save store \"Game221\"", dataDir}), 1) << reports;
  EXPECT_FALSE(store.hasRecord());
}

TEST(StoreWriteFailure, LockedDatabaseFailsTheFlushAndKeepsThePreviousRecord) {
  TempDir dir;
  SqliteStoreProvider provider(dir.path());
  LocalStore& store = provider.open("Game221");
  store.set("CFRAME", 1);
  store.set("Score", 10);
  ASSERT_TRUE(store.flush());

  RawDatabase other(dir.file("lockroom.db"));
  // The second connection holds the exclusive lock until its COMMIT, so clear() and both flushes
  // meet a locked database.
  other.exec("BEGIN EXCLUSIVE");
  testing::internal::CaptureStderr();
  store.clear();  // fails on disk too: the record stays there
  store.set("CFRAME", 2);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  const std::string reports = testing::internal::GetCapturedStderr();
  // One line for the failed clear and one for the failed save; the second flush adds none.
  EXPECT_EQ(lineCount(reports), 2) << reports;
  EXPECT_EQ(linesWith(reports, {"cannot clear store \"Game221\"", "locked"}), 1) << reports;
  EXPECT_EQ(linesWith(reports, {"cannot save store \"Game221\"", "locked"}), 1) << reports;
  other.exec("COMMIT");

  EXPECT_EQ(RawDatabase(dir.file("lockroom.db")).value("Game221", "CFRAME"), "1");
  EXPECT_EQ(RawDatabase(dir.file("lockroom.db")).value("Game221", "Score"), "10");
  // The same store saves without a new set(), so the failed flushes lost nothing. Score is gone
  // from disk afterwards because the earlier clear() had already dropped it from memory.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(RawDatabase(dir.file("lockroom.db")).value("Game221", "CFRAME"), "2");
  EXPECT_FALSE(RawDatabase(dir.file("lockroom.db")).value("Game221", "Score").has_value());
}

// Permissions do not hold back the superuser; these run for everyone else.
class ReadOnlyPlace : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running at all.
    if (geteuid() == 0) {
      GTEST_SKIP() << "file permissions do not apply to root";
    }
  }
  TempDir dir_;
};

TEST_F(ReadOnlyPlace, ReadOnlyDataFolderDoesNotCrash) {
  const std::string dataDir = dir_.file("data");
  fs::create_directory(dataDir);
  // Read and execute let the folder be listed and entered, but no file can be created in it.
  fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
  testing::internal::CaptureStderr();
  SqliteStoreProvider provider(dataDir);
  EXPECT_FALSE(provider.onDisk());
  provider.open("Game221").set("CFRAME", 1);
  EXPECT_FALSE(provider.open("Game221").flush());
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(reports), 1) << reports;
  EXPECT_EQ(linesWith(reports, {dataDir, "not saved"}), 1) << reports;
}

// A file that cannot be written is not damaged: its record is still read, it is not moved aside,
// and the old value 4 survives both failed flushes.
TEST_F(ReadOnlyPlace, ReadOnlyDatabaseFileIsReadButNotWritten) {
  saveRecord(dir_.path(), "Game221", "CFRAME", 4);
  const std::string path = dir_.file("lockroom.db");
  // Only the file loses its write permission. The folder stays writable, so the provider could
  // move the file, and the test shows that it does not.
  fs::permissions(path, fs::perms::owner_read);
  testing::internal::CaptureStderr();
  SqliteStoreProvider provider(dir_.path());
  LocalStore& store = provider.open("Game221");
  EXPECT_EQ(store.get("CFRAME"), StoreValue(4));
  store.set("CFRAME", 1);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(reports), 1) << reports;
  EXPECT_EQ(linesWith(reports, {"cannot save store \"Game221\"", path}), 1) << reports;
  EXPECT_TRUE(filesStartingWith(dir_.path(), kAsidePrefix).empty());
  EXPECT_EQ(RawDatabase(path).value("Game221", "CFRAME"), "4");
}

}  // namespace
}  // namespace lockroom

/*
 * Keeps named records in memory and saves them to one SQLite file shared by all stores of a
 * provider. The provider prepares the data folder, opens the database and hands each store a raw
 * pointer to it, null when either step failed. A store reads its record once, when constructed;
 * after that only flush and clear touch the disk. A clear that fails on disk is marked where
 * possible, so that the next run deletes the record instead of loading it.
 */
#include "platform/store/sqlite_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/regular_file.h"
#include "platform/files/private_folders.h"
#include "platform/store/pending_clear.h"
#include "platform/store/record_store.h"
#include "platform/store/sqlite_database.h"
#include "platform/store/store_report.h"
#include "platform/store/stored_value.h"

namespace lockroom {
namespace {

namespace fs = std::filesystem;

class SqliteStore : public RecordStore {
 public:
  // `database` is null when the provider has none: the record then lives in memory only.
  SqliteStore(std::string name, SqliteDatabase* database, std::string path)
      : name_(std::move(name)), database_(database), path_(std::move(path)), pendingClear_(path_, name_) {
    if (database_ == nullptr) {
      return;
    }
    if (pendingClear_.pending()) {
      clearOnDevice(true);  // its record was meant to be gone: never read
      return;
    }
    record_ = database_->readRecord(name_);
  }

  // Memory is emptied first, so the store is empty for this run even when the delete on disk
  // fails.
  void clear() override {
    record_.clear();
    if (database_ != nullptr) {
      clearOnDevice(false);
    }
  }

  bool flush() override {
    if (database_ == nullptr) {
      return false;  // reported when the database could not be used
    }
    const auto rows = encodeForSaving("store " + quotedName(name_) + " to " + path_);
    // Without encoded rows nothing is written, so the record on disk and a pending mark both stay
    // as they were.
    if (!rows) {
      return false;
    }
    std::string error;
    if (!database_->writeRecord(name_, *rows, error)) {
      reportStoreProblem("cannot save store " + quotedName(name_) + " to " + path_ + " (" + error +
                         ")");
      return false;
    }
    // Dropped only after the write succeeded: a mark left behind would make the next start delete
    // the record just saved.
    pendingClear_.drop();
    return true;
  }

 private:
  // A clear that fails is marked, and tried again at the next start (`leftOver`).
  void clearOnDevice(bool leftOver) {
    std::string error;
    if (database_->deleteRecord(name_, error)) {
      pendingClear_.drop();
      return;
    }
    const std::string failed = "cannot clear store " + quotedName(name_) + " in " + path_ + " (" +
                               error + ")";
    // The mark is still there in this case, so it need not be made again and the next start
    // retries.
    if (leftOver) {
      reportStoreProblem(failed + ", as an earlier run could not either; its record is not read");
    } else if (std::string markError; pendingClear_.mark(markError)) {
      reportStoreProblem(failed + "; it is cleared at the next start");
    } else {
      reportStoreProblem(failed + ", nor mark it to be cleared at the next start (" + markError +
                         "); its last record may be offered to continue");
    }
  }

  std::string name_;
  SqliteDatabase* database_;
  std::string path_;
  // Must stay declared after name_ and path_: members are initialized in declaration order, and
  // this one is built from both.
  PendingClear pendingClear_;
};

}  // namespace

SqliteStoreProvider::SqliteStoreProvider(std::string dataDir) : path_(databasePath(dataDir)) {
  std::error_code ec;
  // stat follows links, so a link to a folder passes. Returning early leaves database_ null, which
  // puts the stores in memory-only mode.
  if (struct stat info {}; stat(dataDir.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    reportStoreProblem("data folder " + dataDir + " is not a folder (it is " +
                       (S_ISREG(info.st_mode) ? std::string("a file") : nonFileKind(info.st_mode)) +
                       "); progress is not saved this run");
    return;
  }
  if (!createPrivateFolders(dataDir, ec)) {
    reportStoreProblem("cannot create data folder " + dataDir + " (" + ec.message() +
                       "); progress is not saved this run");
    return;
  }
  database_ = SqliteDatabase::open(path_, SqliteDatabase::Access::kReadWrite);
}

// Defined here because destroying the unique_ptr needs the complete SqliteDatabase type, which the
// header only declares.
SqliteStoreProvider::~SqliteStoreProvider() = default;

LocalStore& SqliteStoreProvider::open(std::string_view name) {
  auto found = stores_.find(name);
  if (found == stores_.end()) {
    found = stores_
                .emplace(std::string(name),
                         std::make_unique<SqliteStore>(std::string(name), database_.get(), path_))
                .first;
  }
  // The store is owned through a unique_ptr in the map, so this reference stays valid while
  // further names are added.
  return *found->second;
}

bool SqliteStoreProvider::recordOnDisk(const std::string& dataDir, std::string_view name) {
  const std::string path = databasePath(dataDir);
  std::error_code ec;
  // A record waiting to be cleared counts as absent, just as a store opened on it would start
  // empty.
  if (!fs::exists(path, ec) || PendingClear(path, name).pending()) {
    return false;
  }
  const auto database = SqliteDatabase::open(path, SqliteDatabase::Access::kReadOnly);
  return database != nullptr && !database->readRecord(name).empty();
}

std::string SqliteStoreProvider::databasePath(const std::string& dataDir) {
  return (fs::path(dataDir) / kDatabaseFile).string();
}

std::string defaultDataDir() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return (fs::path(xdg) / "lockroom").string();
  }
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the user's passwd entry is asked instead. With
  // XDG_DATA_HOME "data" and HOME "/home/player", the result is
  // "/home/player/.local/share/lockroom".
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = getpwuid(getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] == '\0') {
    return "lockroom";  // no home at all: beside the working directory
  }
  return (fs::path(home) / ".local" / "share" / "lockroom").string();
}

}  // namespace lockroom

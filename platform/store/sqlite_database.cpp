#include "platform/store/sqlite_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/files/regular_file.h"
#include "platform/store/file_access.h"
#include "platform/store/store_report.h"

namespace lockroom {
namespace {

namespace fs = std::filesystem;

// Marks the file as the game's own ("LKRM"); written by kSetUp.
constexpr int kApplicationId = 1280004685;
constexpr int kLayoutVersion = 1;
// How long one statement waits for another game to let go of the file. A save holds it for
// about a millisecond and a start-up's check for a few; with games starting and saving on one
// folder at once the longest wait measured was well under a second, so this leaves room for a
// slow disk. A save still refused after that is tried again (kBusyTries in all) before it is
// reported.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyTries = 3;

// The write-ahead log's bounds (see useLog): 16 pages of 4 KiB, and 64 KiB kept after a fold.
constexpr std::array<std::string_view, 2> kBoundedLog{
    "PRAGMA wal_autocheckpoint = 16",
    "PRAGMA journal_size_limit = 65536",
};

// Sets up a fresh file inside the transaction that found it fresh: a game starting at the same
// moment waits for it and then finds the table.
constexpr std::array<std::string_view, 3> kSetUp{
    "CREATE TABLE IF NOT EXISTS records(store TEXT NOT NULL, key TEXT NOT NULL, "
    "value TEXT NOT NULL, PRIMARY KEY(store, key))",
    "PRAGMA application_id = 1280004685",
    "PRAGMA user_version = 1",
};

// The columns of the records table as PRAGMA table_info tells them: name, type, not null, key
// position.
struct Column {
  std::string_view name;
  std::string_view type;
  int notNull;
  int keyPosition;
};
constexpr std::array<Column, 3> kColumns{{
    {"store", "TEXT", 1, 1},
    {"key", "TEXT", 1, 2},
    {"value", "TEXT", 1, 0},
}};

constexpr const char* kNotSavedNote = "; progress is not saved this run";

enum class Health {
  kGood,
  kFresh,        // no table yet: a new file
  kDamaged,      // not a database, corrupt, or not laid out as the game lays it out
  kUnavailable,  // cannot be used now (locked, I/O error, no access), but not known to be bad
};

struct Assessment {
  Health health;
  std::string reason;
  int code = SQLITE_OK;
};

Assessment failure(sqlite3* db, int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return {Health::kDamaged, sqlite3_errmsg(db), code};
    default:
      return {Health::kUnavailable, sqlite3_errmsg(db), code};
  }
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  if (text == nullptr) {
    return {};
  }
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The single number a pragma such as user_version answers.
std::optional<Assessment> readNumber(sqlite3* db, std::string_view sql, int& number) {
  SqliteStatement query(db, sql);
  if (query.prepared() != SQLITE_OK) {
    return failure(db, query.prepared());
  }
  if (const int rc = query.step(); rc != SQLITE_ROW) {
    return failure(db, rc);
  }
  number = sqlite3_column_int(query.get(), 0);
  return std::nullopt;
}

// Everything is checked before any row is read: the file's integrity, that it is the game's, and
// that it holds exactly the game's table (nothing else, so no trigger runs on our writes).
Assessment assess(sqlite3* db) {
  {
    // The full check: a quick one misses rows that are missing from the key's index, as a file
    // cut short leaves them.
    SqliteStatement check(db, "PRAGMA integrity_check(1)");
    if (check.prepared() != SQLITE_OK) {
      return failure(db, check.prepared());
    }
    if (const int rc = check.step(); rc != SQLITE_ROW) {
      return failure(db, rc);
    }
    if (const std::string result = columnText(check.get(), 0); result != "ok") {
      return {Health::kDamaged, "failed its integrity check: " + result};
    }
  }
  int applicationId = 0;
  int version = 0;
  if (auto problem = readNumber(db, "PRAGMA application_id", applicationId)) {
    return *problem;
  }
  if (auto problem = readNumber(db, "PRAGMA user_version", version)) {
    return *problem;
  }
  std::vector<std::pair<std::string, std::string>> objects;
  {
    SqliteStatement list(db, "SELECT type, name FROM sqlite_master ORDER BY type, name");
    if (list.prepared() != SQLITE_OK) {
      return failure(db, list.prepared());
    }
    int rc;
    while ((rc = list.step()) == SQLITE_ROW) {
      objects.emplace_back(columnText(list.get(), 0), columnText(list.get(), 1));
    }
    if (rc != SQLITE_DONE) {
      return failure(db, rc);
    }
  }
  if (objects.empty() && applicationId == 0 && version == 0) {
    return {Health::kFresh, {}};
  }
  if (applicationId != kApplicationId) {
    return {Health::kDamaged, "not a Lockroom database"};
  }
  if (version != kLayoutVersion) {
    return {Health::kDamaged, "unknown layout version " + std::to_string(version)};
  }
  const decltype(objects) expected{{"index", "sqlite_autoindex_records_1"}, {"table", "records"}};
  if (objects != expected) {
    return {Health::kDamaged, "holds other tables than the game's"};
  }
  SqliteStatement columns(db, "PRAGMA table_info(records)");
  if (columns.prepared() != SQLITE_OK) {
    return failure(db, columns.prepared());
  }
  std::size_t count = 0;
  int rc;
  while ((rc = columns.step()) == SQLITE_ROW) {
    sqlite3_stmt* row = columns.get();
    const bool same = count < kColumns.size() && columnText(row, 1) == kColumns[count].name &&
                      columnText(row, 2) == kColumns[count].type &&
                      sqlite3_column_int(row, 3) == kColumns[count].notNull &&
                      sqlite3_column_int(row, 5) == kColumns[count].keyPosition;
    if (!same) {
      return {Health::kDamaged, "its records table is laid out differently"};
    }
    ++count;
  }
  if (rc != SQLITE_DONE) {
    return failure(db, rc);
  }
  if (count != kColumns.size()) {
    return {Health::kDamaged, "its records table is laid out differently"};
  }
  return {Health::kGood, {}};
}

// `code` takes the result code of a statement that failed.
bool runAll(sqlite3* db, const auto& statements, std::string& error, int* code = nullptr) {
  for (const std::string_view sql : statements) {
    SqliteStatement statement(db, sql);
    const int rc = statement.prepared() == SQLITE_OK ? statement.step() : statement.prepared();
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      error = sqlite3_errmsg(db);
      if (code != nullptr) {
        *code = sqlite3_extended_errcode(db);
      }
      if (sqlite3_get_autocommit(db) == 0) {
        SqliteStatement rollback(db, "ROLLBACK");
        rollback.step();
      }
      return false;
    }
  }
  return true;
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// The assessment in one transaction, so that every answer comes from one state of the file: a
// game setting it up at the same moment is seen before or after, never half way. For writing
// the transaction is immediate, and a fresh file is set up inside it, so that of games starting
// together one sets it up and the others find it set up.
Assessment assessInOneTransaction(sqlite3* db, bool forWriting) {
  {
    SqliteStatement begin(db, forWriting ? "BEGIN IMMEDIATE" : "BEGIN");
    const int rc = begin.prepared() == SQLITE_OK ? begin.step() : begin.prepared();
    if (rc != SQLITE_DONE) {
      return failure(db, rc);
    }
  }
  Assessment found = assess(db);
  std::string error;
  int code = SQLITE_OK;
  if (found.health == Health::kFresh && forWriting && !runAll(db, kSetUp, error, &code)) {
    return {Health::kUnavailable, "cannot set it up: " + error, code};
  }
  const bool keep = found.health == Health::kGood || found.health == Health::kFresh;
  if (sqlite3_get_autocommit(db) == 0) {
    SqliteStatement end(db, keep ? "COMMIT" : "ROLLBACK");
    const int rc = end.prepared() == SQLITE_OK ? end.step() : end.prepared();
    if (keep && rc != SQLITE_DONE) {
      found = {Health::kUnavailable, std::string(forWriting ? "cannot set it up: " : "") +
                                         sqlite3_errmsg(db), rc};
      SqliteStatement rollback(db, "ROLLBACK");
      rollback.step();
    }
  }
  return found;
}

sqlite3* connect(const std::string& path, int flags, std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The file is not trusted: no schema trick may write outside the table or run functions.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return db;
}

bool pathTaken(const std::string& path) { return checkPath(path).state != PathState::kAbsent; }

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A journal left beside the damaged file goes with it: a new database must never take an old
// journal for its own and roll it back into itself.
constexpr std::array<std::string_view, 3> kCompanions{"-journal", "-wal", "-shm"};

// More damaged files than this within one second means something else is wrong.
constexpr int kMaxAsideNames = 1000;

bool moveAside(const std::string& path, const std::string& reason) {
  const std::string base = path + ".damaged-" + timeStamp();
  std::string target = base;
  // Free when neither the name nor a companion of it is there; nothing when that cannot be told.
  const auto isFree = [](const std::string& name) -> std::optional<bool> {
    bool free = true;
    for (const std::string_view suffix : {std::string_view{}, kCompanions[0], kCompanions[1], kCompanions[2]}) {
      const PathCheck check = checkPath(name + std::string(suffix));
      if (check.state == PathState::kUnknown) {
        return std::nullopt;
      }
      free = free && check.state == PathState::kAbsent;
    }
    return free;
  };
  std::optional<bool> free = isFree(target);
  for (int counter = 2; free == false && counter <= kMaxAsideNames; ++counter) {
    target = base + "-" + std::to_string(counter);
    free = isFree(target);
  }
  if (free != true) {
    reportStoreProblem("database " + path + " is damaged (" + reason +
                       ") and cannot be moved aside: no free name beside it" + kNotSavedNote);
    return false;
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  for (const std::string_view companion : kCompanions) {
    const std::string from = path + std::string(companion);
    if (!ec && pathTaken(from)) {
      fs::rename(from, target + std::string(companion), ec);
    }
  }
  if (ec) {
    reportStoreProblem("database " + path + " is damaged (" + reason +
                       ") and cannot be moved aside: " + ec.message() + kNotSavedNote);
    return false;
  }
  reportStoreProblem("database " + path + " is damaged (" + reason + "); moved aside to " + target +
                     ", starting a new one");
  return true;
}

// Whether the file is empty (a new database) or starts as every SQLite database does. Checked
// before SQLite sees the file: SQLite would first roll back or delete a journal lying beside it,
// which for a file that is no database at all would destroy what is to be kept.
// A file that cannot be read is not known to be bad: it is "no access", not damage.
std::optional<Assessment> checkHeader(const std::string& path) {
  static constexpr std::string_view kHeader{"SQLite format 3\0", 16};
  std::string error;
  switch (readFileStart(path, kHeader, error)) {
    case FileStart::kEmpty:
    case FileStart::kMatches:
      return std::nullopt;
    case FileStart::kDiffers:
      return Assessment{Health::kDamaged, "file is not a database"};
    case FileStart::kUnreadable:
      break;
  }
  return Assessment{Health::kUnavailable, "no access: " + error + "; the file is kept as it is"};
}

// Connects with `flags` and checks the file. The connection is left in `db` only when the file
// is good or fresh.
Assessment examine(const std::string& path, int flags, sqlite3*& db) {
  db = nullptr;
  const PathCheck check = checkPath(path);
  if (check.state == PathState::kUnknown) {
    return {Health::kUnavailable, "cannot look at it: " + check.error};
  }
  const bool taken = check.state == PathState::kPresent;
  struct stat info {};
  if (taken && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return {Health::kDamaged, "cannot be opened: it is " + nonFileKind(info.st_mode) + ", not a file"};
  }
  if (taken) {
    if (auto problem = checkHeader(path)) {
      return *problem;
    }
  }
  std::string error;
  db = connect(path, flags, error);
  if (db == nullptr) {
    // Not known to be bad either: SQLite refused it before reading a page.
    return {Health::kUnavailable, (taken ? "cannot be opened: " : "") + error};
  }
  Assessment found = assessInOneTransaction(db, (flags & SQLITE_OPEN_READWRITE) != 0);
  for (int tries = 1; isBusy(found.code) && tries < kBusyTries; ++tries) {
    found = assessInOneTransaction(db, (flags & SQLITE_OPEN_READWRITE) != 0);
  }
  if (found.health == Health::kDamaged || found.health == Health::kUnavailable) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
  return found;
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : prepared_(
          sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr)) {
  if (prepared_ == SQLITE_OK && statement_ == nullptr) {
    prepared_ = SQLITE_MISUSE;  // empty text
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

int SqliteStatement::bindText(int index, std::string_view text) {
  // No copy is taken (null destructor): every caller steps and resets while the text lives.
  return sqlite3_bind_text64(statement_, index, text.data() != nullptr ? text.data() : "",
                             text.size(), nullptr, SQLITE_UTF8);
}

int SqliteStatement::step() { return sqlite3_step(statement_); }

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, Access access) {
  const bool readOnly = access == Access::kReadOnly;
  constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  Assessment found{Health::kUnavailable, "no such file"};
  const PathCheck check = checkPath(path);
  if (check.state == PathState::kUnknown) {
    reportStoreProblem("cannot use database " + path + " (cannot look at it: " + check.error + ")" +
                       (readOnly ? "" : kNotSavedNote));
    return nullptr;
  }
  if (check.state == PathState::kPresent) {
    // Looked at without writing first, so that a damaged file is moved aside exactly as it was
    // found. Only a journal left by an interrupted write needs the file opened for writing: the
    // write is rolled back before anything is read.
    found = examine(path, SQLITE_OPEN_READONLY, db);
    if (found.code == SQLITE_READONLY_ROLLBACK) {
      found = examine(path, readOnly ? SQLITE_OPEN_READWRITE : kCreate, db);
    } else if (!readOnly && db != nullptr) {
      sqlite3_close_v2(db);
      found = examine(path, kCreate, db);
    }
  } else if (!readOnly) {
    found = examine(path, kCreate, db);
  } else {
    return nullptr;  // nothing to read
  }
  if (found.health == Health::kDamaged) {
    if (readOnly) {
      reportStoreProblem("database " + path + " is damaged (" + found.reason + ")");
      return nullptr;
    }
    if (!moveAside(path, found.reason)) {
      return nullptr;
    }
    found = examine(path, kCreate, db);
    if (found.health == Health::kDamaged) {
      reportStoreProblem("new database " + path + " is damaged too (" + found.reason + ")" +
                         kNotSavedNote);
      return nullptr;
    }
  }
  if (found.health == Health::kUnavailable) {
    reportStoreProblem("cannot use database " + path + " (" + found.reason + ")" +
                       (readOnly ? "" : kNotSavedNote));
    return nullptr;
  }
  if (!readOnly) {
    // Every commit synced: see useLog for the journal.
    std::string ignored;
    runAll(db, std::array<std::string_view, 1>{"PRAGMA synchronous = FULL"}, ignored);
  }
  std::unique_ptr<SqliteDatabase> database(
      new SqliteDatabase(db, path, found.health == Health::kFresh && readOnly));
  if (!database->fresh_) {
    for (auto* statement :
         {database->begin_.get(), database->commit_.get(), database->rollback_.get(),
          database->select_.get(), database->delete_.get(), database->insert_.get()}) {
      if (statement->prepared() != SQLITE_OK) {
        reportStoreProblem("cannot use database " + path + " (" + sqlite3_errmsg(db) + ")" +
                           (readOnly ? "" : kNotSavedNote));
        return nullptr;
      }
    }
  }
  return database;
}

SqliteDatabase::SqliteDatabase(sqlite3* db, std::string path, bool fresh)
    : db_(db), path_(std::move(path)), fresh_(fresh) {
  if (fresh_) {
    return;  // no table to prepare against
  }
  begin_ = std::make_unique<SqliteStatement>(db_, "BEGIN IMMEDIATE");
  commit_ = std::make_unique<SqliteStatement>(db_, "COMMIT");
  rollback_ = std::make_unique<SqliteStatement>(db_, "ROLLBACK");
  select_ = std::make_unique<SqliteStatement>(
      db_, "SELECT key, value FROM records WHERE store = ?1 ORDER BY key");
  delete_ = std::make_unique<SqliteStatement>(db_, "DELETE FROM records WHERE store = ?1");
  insert_ = std::make_unique<SqliteStatement>(
      db_, "INSERT INTO records(store, key, value) VALUES(?1, ?2, ?3)");
}

SqliteDatabase::~SqliteDatabase() {
  // Statements first: the connection closes only when none is left.
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  select_.reset();
  delete_.reset();
  insert_.reset();
  if (sqlite3_db_readonly(db_, "main") == 0) {
    // Refused while another connection has the file open; the last one to close does it.
    std::string ignored;
    runAll(db_, std::array<std::string_view, 1>{"PRAGMA journal_mode = DELETE"}, ignored);
  }
  sqlite3_close_v2(db_);
}

void SqliteDatabase::useLog() {
  // Write-ahead log, synced on every commit: a crash leaves the previous record or the new
  // one, and a save costs one sync of the log instead of the four of a rollback journal
  // (journal, its header, the file, the folder). Taken up at the first write, not at opening:
  // turning it on costs syncs that the start of the game need not wait for. Closing folds the
  // log back and returns to the rollback journal, so that between runs the file is the only
  // one and a reader that only looks leaves no log files beside it.
  if (logging_) {
    return;
  }
  std::string ignored;
  logging_ = runAll(db_, std::array<std::string_view, 1>{"PRAGMA journal_mode = WAL"}, ignored);
  // Kept small, so that the files fit a small disk: the log is folded into the file once it
  // holds 16 pages, which a few saves fill, and cut back to 64 KiB after that. A
  // checkpoint at every save kept it smaller but made the median save 0.7 to 4.9 ms against
  // 0.2 to 0.4 ms this way, and a rollback journal 0.8 to 2.3 ms (bench/save_timing.cpp).
  if (logging_) {
    runAll(db_, kBoundedLog, ignored);
  }
}

bool SqliteDatabase::stillInPlace(std::string& error) {
  // A log keeps its file open, so writes would still succeed into a file that was removed or
  // replaced: they would be lost without a word.
  int moved = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
    error = "the database file was removed or replaced while the game ran";
    return false;
  }
  return true;
}

bool SqliteDatabase::run(SqliteStatement& statement, std::string& error) {
  const int rc = statement.step();
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db_);
  }
  statement.reset();
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void SqliteDatabase::rollBack() {
  if (sqlite3_get_autocommit(db_) == 0) {
    std::string ignored;
    run(*rollback_, ignored);
  }
}

StoreRecord SqliteDatabase::readRecord(std::string_view store) {
  StoreRecord record;
  if (fresh_) {
    return record;
  }
  const std::string where = "store " + quotedName(store) + " of " + path_;
  if (select_->bindText(1, store) != SQLITE_OK) {
    reportStoreProblem("cannot read " + where + " (" + sqlite3_errmsg(db_) + ")");
    select_->reset();
    return record;
  }
  int rc;
  while ((rc = select_->step()) == SQLITE_ROW) {
    sqlite3_stmt* row = select_->get();
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      reportStoreProblem("a key in " + where + " is not text; left out");
      continue;
    }
    std::string key = columnText(row, 0);
    if (key.size() > kMaxStoredKeyBytes) {
      reportStoreProblem("key " + quotedName(key) + " in " + where + " is " +
                         std::to_string(key.size()) + " bytes long, over the limit of " +
                         std::to_string(kMaxStoredKeyBytes) + "; left out");
      continue;
    }
    const std::string what = "value of key " + quotedName(key) + " in " + where;
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
      reportStoreProblem(what + " is not text; left out");
      continue;
    }
    const auto* text = sqlite3_column_text(row, 1);
    const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
    std::string problem;
    auto value = decodeStoredValue(
        std::string_view(reinterpret_cast<const char*>(text), text != nullptr ? bytes : 0),
        problem);
    if (!value) {
      reportStoreProblem(what + " " + problem + "; left out");
      continue;
    }
    record.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    reportStoreProblem("cannot read all of " + where + " (" + sqlite3_errmsg(db_) +
                       "); the rest is left out");
  }
  select_->reset();
  return record;
}

bool SqliteDatabase::writeRecord(std::string_view store,
                                 const std::vector<std::pair<std::string, std::string>>& rows,
                                 std::string& error) {
  return write(error, [&] {
    bool ok = bound(delete_->bindText(1, store), error) && run(*delete_, error);
    for (const auto& [key, text] : rows) {
      ok = ok && bound(insert_->bindText(1, store), error) &&
           bound(insert_->bindText(2, key), error) && bound(insert_->bindText(3, text), error) &&
           run(*insert_, error);
    }
    delete_->reset();
    insert_->reset();
    return ok;
  });
}

bool SqliteDatabase::bound(int rc, std::string& error) {
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
  }
  return rc == SQLITE_OK;
}

bool SqliteDatabase::write(std::string& error, const std::function<bool()>& changes) {
  if (fresh_) {
    error = "the database is open for reading only";
    return false;
  }
  if (!stillInPlace(error)) {
    return false;
  }
  useLog();
  for (int tries = 1;; ++tries) {
    error.clear();
    const bool ok = run(*begin_, error) && changes() && run(*commit_, error);
    const int code = sqlite3_extended_errcode(db_);
    if (ok) {
      return true;
    }
    rollBack();
    // The busy timeout has run out: another game held the file all that time.
    if (!isBusy(code) || tries == kBusyTries) {
      return false;
    }
  }
}

bool SqliteDatabase::deleteRecord(std::string_view store, std::string& error) {
  return write(error, [&] {
    const bool ok = bound(delete_->bindText(1, store), error) && run(*delete_, error);
    delete_->reset();
    return ok;
  });
}

}  // namespace lockroom

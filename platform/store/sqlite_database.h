#pragma once

// The game's SQLite database file: one table of (store, key, value) rows, values as JSON text.
// Opening checks the file before anything is read from it; a damaged file is moved aside, never
// deleted. Every problem met is reported on standard error, once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lockroom {

// One prepared statement, finalized with its owner.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // The result of preparing; the statement is usable only when this is SQLITE_OK.
  int prepared() const { return prepared_; }
  int bindText(int index, std::string_view text);
  int step();
  // Ready to run again with no values bound.
  void reset();
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepared_;
};

class SqliteDatabase {
 public:
  enum class Access {
    // Creates the file if missing; moves a damaged file aside and starts a new one.
    kReadWrite,
    // Never changes the file: a damaged file is only reported.
    kReadOnly,
  };

  // The database at `path`, or nothing (after a report) when there is none to use.
  static std::unique_ptr<SqliteDatabase> open(const std::string& path, Access access);

  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  const std::string& path() const { return path_; }

  // Every key of `store` whose row can be trusted; each row left out is reported.
  StoreRecord readRecord(std::string_view store);
  // Replaces the rows of `store` by `rows` (key, JSON text) in one transaction.
  bool writeRecord(std::string_view store,
                   const std::vector<std::pair<std::string, std::string>>& rows,
                   std::string& error);
  bool deleteRecord(std::string_view store, std::string& error);

 private:
  SqliteDatabase(sqlite3* db, std::string path, bool fresh);
  bool run(SqliteStatement& statement, std::string& error);
  bool bound(int rc, std::string& error);
  // Runs `changes` in one transaction, tried again while another game holds the file.
  bool write(std::string& error, const std::function<bool()>& changes);
  // False (with the reason) when the file at the path is no longer the one this connection has.
  bool stillInPlace(std::string& error);
  // Writes go through the write-ahead log from now on.
  void useLog();
  void rollBack();

  sqlite3* db_;
  std::string path_;
  // A database with no table yet, opened read-only: holds no record.
  bool fresh_;
  bool logging_ = false;
  std::unique_ptr<SqliteStatement> begin_;
  std::unique_ptr<SqliteStatement> commit_;
  std::unique_ptr<SqliteStatement> rollback_;
  std::unique_ptr<SqliteStatement> select_;
  std::unique_ptr<SqliteStatement> delete_;
  std::unique_ptr<SqliteStatement> insert_;
};

}  // namespace lockroom

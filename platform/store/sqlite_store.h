#pragma once

// The stores of the game on the device: one SQLite database file in the data folder, one named
// store per level, each key a row holding its value as JSON text.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/local_store.h"

namespace lockroom {

class SqliteDatabase;

class SqliteStoreProvider : public StoreProvider {
 public:
  static constexpr std::string_view kDatabaseFile = "lockroom.db";

  // Creates `dataDir` (with its parents) when missing. When no database can be used there, the
  // stores still work, in memory only, and every flush fails; the reason is reported once.
  explicit SqliteStoreProvider(std::string dataDir);
  ~SqliteStoreProvider() override;
  SqliteStoreProvider(const SqliteStoreProvider&) = delete;
  SqliteStoreProvider& operator=(const SqliteStoreProvider&) = delete;

  // Reads the store's record from disk the first time a name is opened.
  LocalStore& open(std::string_view name) override;

  // Whether a database is in use.
  bool onDisk() const { return database_ != nullptr; }

  // Whether the database in `dataDir` holds a record (a key with a trusted value) for `name`,
  // read anew from disk. Changes nothing: a damaged file is only reported.
  static bool recordOnDisk(const std::string& dataDir, std::string_view name);

  static std::string databasePath(const std::string& dataDir);

 private:
  std::string path_;
  std::unique_ptr<SqliteDatabase> database_;
  std::map<std::string, std::unique_ptr<LocalStore>, std::less<>> stores_;
};

// $XDG_DATA_HOME/lockroom, else $HOME/.local/share/lockroom.
std::string defaultDataDir();

}  // namespace lockroom

/*
 * Gives the store tests a throwaway folder, whole-file reads and writes, line counting for
 * captured reports, and a direct SQLite connection. A test usually creates the folder first,
 * places or changes files in it, runs the store, and then compares bytes, report lines or raw
 * rows. Helpers that meet a failed setup step record a test failure and carry on instead of
 * throwing. The folder object has to outlive whatever uses its paths, since its destructor deletes
 * them.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lockroom {

// A new empty folder for each test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable string of its own.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lockroom-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
    }
    path_ = pattern;
  }
  // Tests may take permissions away from the folder, so the owner's are added back before removal.
  // The error_code overloads keep a failed cleanup from throwing out of a destructor.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, perhaps while the other object still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Only joins the names; nothing is created on disk.
  std::string file(std::string_view name) const {
    return (std::filesystem::path(path_) / name).string();
  }

 private:
  std::string path_;
};

// Opening at the end makes tellg() the file's size. A file that cannot be opened gives an empty
// string, the same as an empty file.
inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `dir` whose names start with `prefix`.
inline std::vector<std::string> filesStartingWith(const std::string& dir, std::string_view prefix) {
  std::vector<std::string> found;
  // Looks at this folder only, not below it, and in no promised order; callers that care must sort
  // or choose.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(prefix)) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

// Lines of `text` that contain every one of `parts`.
inline int linesWith(const std::string& text, std::initializer_list<std::string_view> parts) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // The last line may lack a line break: find() then gives npos, and min() turns that into the
    // end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line(text.data() + start, end - start);
    bool all = true;
    for (const std::string_view part : parts) {
      all = all && line.find(part) != std::string_view::npos;
    }
    count += all ? 1 : 0;
    start = end + 1;
  }
  return count;
}

// Counts line breaks, so an unfinished last line is left out: "a\nb" gives 1, while linesWith
// looks at both lines.
inline int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A direct connection to a database file, for making and inspecting files behind the store's back.
class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
    }
  }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
    }
    sqlite3_free(error);
  }

  // Inserts one row; `value` as text, or as a blob when `blob` is set.
  void insert(std::string_view store, std::string_view key, std::string_view value,
              bool blob = false) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO records(store, key, value) VALUES(?1, ?2, ?3)",
                       -1, &statement, nullptr);
    // The null destructor argument tells SQLite not to copy the bytes, so the views must stay
    // valid until the step is done. Passing the length allows views without a terminating zero.
    sqlite3_bind_text64(statement, 1, store.data(), store.size(), nullptr, SQLITE_UTF8);
    sqlite3_bind_text64(statement, 2, key.data(), key.size(), nullptr, SQLITE_UTF8);
    if (blob) {
      sqlite3_bind_blob64(statement, 3, value.data(), value.size(), nullptr);
    } else {
      sqlite3_bind_text64(statement, 3, value.data(), value.size(), nullptr, SQLITE_UTF8);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
      ADD_FAILURE() << "insert failed: " << sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
  }

  // The raw stored bytes of (store, key), or nothing when there is no such row.
  std::optional<std::string> value(std::string_view store, std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM records WHERE store = ?1 AND key = ?2", -1,
                       &statement, nullptr);
    sqlite3_bind_text64(statement, 1, store.data(), store.size(), nullptr, SQLITE_UTF8);
    sqlite3_bind_text64(statement, 2, key.data(), key.size(), nullptr, SQLITE_UTF8);
    std::optional<std::string> found;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      // SQLite returns a null pointer for a value of length zero. Using "" instead keeps an empty
      // value distinct from a missing row, which yields nullopt.
      found.emplace(bytes != nullptr ? bytes : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return found;
  }

  // The connection stays owned by this object; callers must not close it.
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace lockroom

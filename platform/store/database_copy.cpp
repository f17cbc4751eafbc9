#include "platform/store/database_copy.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lockroom {

bool copyDatabase(const std::string& from, const std::string& to, std::string& error) {
  // Left beside the copy by an earlier replay, they would be taken for the copy's own.
  for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
    const std::string path = to + companion;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      error = "cannot remove " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  sqlite3* source = nullptr;
  sqlite3* target = nullptr;
  int rc = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(source, 5000);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) {
      rc = sqlite3_errcode(target);
    } else {
      // One step copies every page; a busy source is waited for, a few times.
      for (int tries = 0; (rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY && tries < 3; ++tries) {
        sqlite3_sleep(100);
      }
      rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
      const int finished = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_OK ? finished : rc;
    }
  }
  if (rc != SQLITE_OK) {
    sqlite3* failed = target != nullptr ? target : source;
    error = failed != nullptr ? sqlite3_errmsg(failed) : sqlite3_errstr(rc);
    if (error == "not an error") error = sqlite3_errstr(rc);
  }
  sqlite3_close_v2(source);
  sqlite3_close_v2(target);
  return rc == SQLITE_OK;
}

}  // namespace lockroom

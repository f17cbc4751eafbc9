#include "platform/store/pending_clear.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/store/file_access.h"

namespace lockroom {

PendingClear::PendingClear(const std::string& databasePath, std::string_view store)
    : path_(databasePath + "-clear-") {
  // The store's name in hexadecimal: any name makes a plain file name.
  for (const char c : store) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    path_ += digits;
  }
}

bool PendingClear::pending() const { return checkPath(path_).state != PathState::kAbsent; }

bool PendingClear::mark(std::string& error) const {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::close(fd);
  // The folder's entry synced, so that the mark outlasts a power cut.
  const std::string folder = std::filesystem::path(path_).parent_path().string();
  if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return true;
}

void PendingClear::drop() const {
  if (pending()) ::unlink(path_.c_str());
}

}  // namespace lockroom

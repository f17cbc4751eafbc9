/*
 * Sorts paths and file beginnings into a few plain answers, with a failed system call kept apart
 * from a definite finding.
 */
#include "platform/store/file_access.h"

#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace lockroom {

PathCheck checkPath(const std::string& path) {
  struct stat info {};
  // lstat does not follow a final link, so a dangling link still counts as present.
  if (lstat(path.c_str(), &info) == 0) return {PathState::kPresent, {}};
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) return {PathState::kAbsent, {}};
  return {PathState::kUnknown, std::strerror(error)};
}

FileStart readFileStart(const std::string& path, std::string_view expected, std::string& error) {
  const int fd = openRegularFile(path, error);
  if (fd < 0) {
    return FileStart::kUnreadable;
  }
  std::vector<char> start(expected.size());
  std::size_t got = 0;
  // One read may return fewer bytes than asked, so reading goes on until the buffer is full or the
  // file ends.
  while (got < start.size()) {
    const ssize_t n = read(fd, start.data() + got, start.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(fd);
      return FileStart::kUnreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  if (got == 0 && !expected.empty()) return FileStart::kEmpty;
  // Ten bytes against an expected sixteen differ, even if those ten agree.
  return std::string_view(start.data(), got) == expected ? FileStart::kMatches : FileStart::kDiffers;
}

}  // namespace lockroom

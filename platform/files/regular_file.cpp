#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lockroom {

std::string nonFileKind(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

int openRegularFile(const std::string& path, std::string& error) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "it is " + nonFileKind(info.st_mode) + ", not a file";
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; cleared so that reads behave as ordinary reads.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

FileBytes readRegularFile(const std::string& path, std::size_t maxBytes) {
  FileBytes out;
  const int fd = openRegularFile(path, out.error);
  if (fd < 0) return out;
  std::string bytes;
  struct stat info {};
  // The size is a hint: read to the end, whatever it said.
  if (fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::size_t>(info.st_size) <= maxBytes) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      out.error = std::strerror(errno);
      break;
    }
    if (got == 0) {
      out.bytes = std::move(bytes);
      break;
    }
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      out.error = "larger than " + std::to_string(maxBytes) + " bytes";
      out.tooLarge = true;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return out;
}

}  // namespace lockroom

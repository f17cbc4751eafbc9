/*
 * Advances through the buffer until write(2) has taken it all; after false, part of it may already
 * be written.
 */
#include "platform/files/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace lockroom {

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace lockroom

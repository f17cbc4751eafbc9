#pragma once

#include <cstddef>

namespace lockroom {

// Writes all of `data` to `fd`, again after a short write or an interrupted one; false on an
// error (errno says which). Only write(2): a signal handler may call it.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace lockroom

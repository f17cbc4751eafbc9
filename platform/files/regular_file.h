#pragma once

// Files the game reads from outside (art, its index, scripts, the save file) are opened without
// waiting and taken only when they are regular files: a named pipe, a device or a folder put in
// place of one would otherwise hold the reader up for ever, or be read as something it is not.

#include <cstddef>
#include <optional>
#include <string>

namespace lockroom {

// A descriptor open for reading on the regular file at `path` (in blocking mode, for reading
// to the end), or -1 with `error` saying why: "no such file...", "a folder, not a file",
// "a named pipe (FIFO), not a file". Never waits on what is there.
int openRegularFile(const std::string& path, std::string& error);

// The whole regular file at a path, or why not.
struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;      // when there are no bytes
  bool tooLarge = false;  // the error is "larger than <maxBytes> bytes"
};

// A file of more than `maxBytes` is refused without being held whole.
FileBytes readRegularFile(const std::string& path, std::size_t maxBytes);

// "a folder", "a named pipe (FIFO)"... for what `mode` (st_mode) says is not a regular file.
std::string nonFileKind(unsigned mode);

}  // namespace lockroom

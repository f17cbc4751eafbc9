#pragma once

// What the store can tell about a path before SQLite sees it. "Cannot tell" is kept apart from
// "absent" and from "damaged": a file that cannot be looked at or read is not known to be bad, so
// it is left where it is and the run goes on without saves.

#include <string>
#include <string_view>
#include <system_error>


namespace lockroom {

enum class PathState {
  kAbsent,   // nothing there
  kPresent,  // something there (a file, a folder, a link...)
  kUnknown,  // cannot be checked: no access to a folder on the way, a loop of links, an I/O error
};

struct PathCheck {
  PathState state;
  std::string error;  // kUnknown: why
};

PathCheck checkPath(const std::string& path);

enum class FileStart {
  kEmpty,       // no bytes at all
  kMatches,     // starts with the expected bytes
  kDiffers,     // starts otherwise, or is shorter
  kUnreadable,  // cannot be opened or read
};

// Compares the first bytes of the file at `path` with `expected`; `error` says why when the file
// cannot be read. Never waits on a pipe or device put in place of the file.
FileStart readFileStart(const std::string& path, std::string_view expected, std::string& error);

}  // namespace lockroom

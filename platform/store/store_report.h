#pragma once

// Problems with stored data are told to the player's terminal, each one only once per run, however
// often the same damaged file or value is met again.

#include <string>
#include <string_view>

namespace lockroom {

// Writes "lockroom: store: <problem>" as one line on standard error unless the same problem was
// already reported by this process. Returns whether the line was written.
bool reportStoreProblem(const std::string& problem);

// A name read from disk, fit for a report line: quoted, control bytes escaped, long names cut.
std::string quotedName(std::string_view name);

}  // namespace lockroom

#pragma once

// Text read from outside (a script's line, an art name, a path) made fit for one line of a
// message: control bytes and DEL are written as \xNN, so that nothing read can move the
// terminal's cursor, change its colours, cut the line or end it early with a NUL. Other bytes
// are kept, so that UTF-8 names show as they are.

#include <string>
#include <string_view>

namespace lockroom {

// `text` with its control bytes, and every byte of `alsoEscaped`, as \xNN.
std::string printable(std::string_view text, std::string_view alsoEscaped = {});

}  // namespace lockroom

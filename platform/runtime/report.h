#pragma once

#include <string>
#include <string_view>

namespace lockroom {

// Writes one line of a report where this system keeps them: on a desktop standard error, as
// "lockroom: <line>"; on Android the system log under the tag "lockroom" (logcat), since no one
// reads a phone's standard error. Every report of the game goes through here.
void reportLine(std::string_view line);

// Reports a problem of the art or of the code's use of it, once per distinct message, so that a
// fault repeated every frame does not flood the log.
void reportOnce(const std::string& message);

}  // namespace lockroom

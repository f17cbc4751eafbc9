#include "platform/store/store_report.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/runtime/report.h"

namespace lockroom {
namespace {

constexpr std::size_t kShownNameBytes = 80;

}  // namespace

bool reportStoreProblem(const std::string& problem) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  const std::lock_guard lock(mutex);
  if (!reported.insert(problem).second) {
    return false;
  }
  std::string line = problem;
  for (char& c : line) {
    if (c == '\n' || c == '\r') {
      c = ' ';  // one problem, one line
    }
  }
  reportLine("store: " + line);
  return true;
}

std::string quotedName(std::string_view name) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < name.size() && i < kShownNameBytes; ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7f || byte == '"' || byte == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += name[i];
    }
  }
  if (name.size() > kShownNameBytes) {
    quoted += "...";
  }
  quoted += '"';
  return quoted;
}

}  // namespace lockroom

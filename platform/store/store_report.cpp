/*
 * Reports each distinct problem text once per process and makes names fit for such texts. A mutex
 * guards the set of texts already seen, so threads may report concurrently.
 */
#include "platform/store/store_report.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/runtime/printable.h"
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
  // Cut before escaping, so the limit counts raw bytes: a 100-byte name shows its first 80.
  std::string quoted = "\"" + printable(name.substr(0, kShownNameBytes), "\"\\");
  if (name.size() > kShownNameBytes) {
    quoted += "...";
  }
  return quoted + '"';
}

}  // namespace lockroom

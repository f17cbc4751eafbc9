#include "platform/runtime/report.h"

#include <iostream>
#include <mutex>
#include <set>

namespace lockroom {

void reportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  std::lock_guard lock(mutex);
  if (seen.insert(message).second) std::cerr << "lockroom: " << message << '\n';
}

}  // namespace lockroom

/*
 * Writes escaped report lines; reportOnce first filters them through a process-wide set that grows
 * with each distinct message.
 */
#include "platform/runtime/report.h"

#include "platform/runtime/printable.h"

#include <iostream>
#include <mutex>
#include <set>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace lockroom {

void reportLine(std::string_view line) {
#ifdef __ANDROID__
  const std::string shown = printable(line);
  __android_log_print(ANDROID_LOG_WARN, "lockroom", "%.*s", static_cast<int>(shown.size()), shown.data());
#else
  std::cerr << "lockroom: " << printable(line) << '\n';
#endif
}

void reportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  // Held through the write too, so reportOnce calls from several threads cannot interleave their
  // lines.
  std::lock_guard lock(mutex);
  if (!seen.insert(message).second) return;
  reportLine(message);
}

}  // namespace lockroom

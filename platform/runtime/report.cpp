/*
 * Writes each distinct message once per process, to the Android log or to standard error.
 */
#include "platform/runtime/report.h"

#include <iostream>
#include <mutex>
#include <set>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace lockroom {

void reportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  // Held until return, so that the check and the output stay one step between threads.
  std::lock_guard lock(mutex);
  if (!seen.insert(message).second) return;
#ifdef __ANDROID__
  __android_log_print(ANDROID_LOG_WARN, "lockroom", "%s", message.c_str());  // no one reads stderr there
#else
  std::cerr << "lockroom: " << message << '\n';
#endif
}

}  // namespace lockroom

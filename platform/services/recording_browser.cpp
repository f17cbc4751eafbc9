/*
 * Keeps a copy of each address that passes isWebAddress.
 */
#include "platform/services/recording_browser.h"

namespace lockroom {

bool RecordingBrowser::open(std::string_view url) {
  if (!isWebAddress(url)) return false;
  pages_.emplace_back(url);
  return true;
}

}  // namespace lockroom

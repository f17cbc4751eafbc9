#pragma once

// The browser of headless runs and tests: accepts exactly the addresses the real one opens and
// keeps them in order instead of opening them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/browser.h"

namespace lockroom {

class RecordingBrowser : public Browser {
 public:
  bool open(std::string_view url) override;

  // Accepted addresses only; refused ones leave no trace.
  int opened() const { return static_cast<int>(pages_.size()); }
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  std::vector<std::string> pages_;
};

}  // namespace lockroom

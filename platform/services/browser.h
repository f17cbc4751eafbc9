#pragma once

#include <string_view>

namespace lockroom {

// Opens web pages in the system's browser, in a new window.
class Browser {
 public:
  virtual ~Browser() = default;
  // Only http and https addresses are opened; returns whether the page was handed on.
  virtual bool open(std::string_view url) = 0;
};

// The only addresses the game hands to a browser.
bool isWebAddress(std::string_view url);

}  // namespace lockroom

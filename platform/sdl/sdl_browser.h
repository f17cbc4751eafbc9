#pragma once

// Opens web pages through SDL_OpenURL, which hands them to the desktop's browser without a
// shell. Only addresses that pass isWebAddress() are handed on.

#include <string_view>

#include "platform/services/browser.h"

namespace lockroom {

class SdlBrowser : public Browser {
 public:
  bool open(std::string_view url) override;
};

}  // namespace lockroom

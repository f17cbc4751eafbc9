/*
 * Gives web addresses to SDL; a refused or failed one is reported and returns false.
 */
#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include <string>

#include "platform/runtime/report.h"

namespace lockroom {

bool SdlBrowser::open(std::string_view url) {
  if (!isWebAddress(url)) {
    reportOnce("refused to open a page that is not an http or https address");
    return false;
  }
  // SDL_OpenURL needs a terminated string, which a string_view does not promise.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    reportOnce("could not open " + address + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace lockroom

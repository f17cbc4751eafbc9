/*
 * Turns SDL key-down events into the game's device keys by key symbol, so the mapping follows the
 * keyboard layout; releases, auto-repeats and unmapped keys give nothing.
 */
#include "desktop/window/input_map.h"

namespace lockroom {

std::optional<DeviceKey> deviceKeyFor(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat) return std::nullopt;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return DeviceKey::Back;
    case SDLK_F1:
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return DeviceKey::Menu;
    case SDLK_AC_SEARCH:
      return DeviceKey::Search;
    case SDLK_f:
      // Either Ctrl counts, since KMOD_CTRL holds both bits; F alone is no device key.
      if (ctrl) return DeviceKey::Search;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
  return key.type == SDL_KEYDOWN && !key.repeat && key.keysym.sym == SDLK_F11;
}

}  // namespace lockroom

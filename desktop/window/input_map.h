#pragma once

// How the desktop's keys map onto the game's device keys (window coordinates: stage_view.h).

#include <optional>

#include <SDL.h>

#include "platform/services/app_events.h"

namespace lockroom {

// Escape and Backspace are back, F1 is menu, Ctrl+F is search (and the keys that say so on
// keyboards that have them). Key repeats are not presses.
std::optional<DeviceKey> deviceKeyFor(const SDL_KeyboardEvent& key);

// F11 switches between a window and full screen.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);

}  // namespace lockroom

#pragma once

// How the desktop's keys and window coordinates map onto the game's device keys and stage.

#include <optional>

#include <SDL.h>

#include "platform/runtime/geometry.h"
#include "platform/services/app_events.h"

namespace lockroom {

// Escape and Backspace are back, F1 is menu, Ctrl+F is search (and the keys that say so on
// keyboards that have them). Key repeats are not presses.
std::optional<DeviceKey> deviceKeyFor(const SDL_KeyboardEvent& key);

// F11 switches between a window and full screen.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);

// The stage fills the window exactly in both directions, aligned top left.
Point windowToStage(double x, double y, int windowWidth, int windowHeight);

}  // namespace lockroom

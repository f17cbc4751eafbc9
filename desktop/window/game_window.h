#pragma once

// The game's window and its renderer, as both the game and the real-time script replay open
// them: stage-sized, resizable, high-DPI aware, drawn with vertical sync where the system
// accelerates drawing and in software otherwise.

#include <string>

#include <SDL.h>

#include "desktop/render/sdl_handles.h"

namespace lockroom {

// The new window, with its renderer in `renderer`; null (the reason in `error`) when either
// cannot be made. The caller destroys the window after the renderer.
SDL_Window* openGameWindow(bool fullscreen, RendererPtr& renderer, std::string& error);

}  // namespace lockroom

#pragma once

// The game's window and its renderer, as both the game and the real-time script replay open
// them: stage-sized, resizable, high-DPI aware, drawn with vertical sync where the system
// accelerates drawing and in software otherwise.

#include <string>

#include <SDL.h>

#include "desktop/render/sdl_handles.h"

namespace lockroom {

// Starts SDL's video on a display. SDL falls back to drivers that show nothing ("offscreen",
// "dummy") when there is no display; those are refused unless SDL_VIDEODRIVER asks for them,
// and the error then says there is no display. True when video runs (the caller quits it).
bool startDisplay(std::string& error);

// The new window, with its renderer in `renderer`; null (the reason in `error`) when either
// cannot be made. The caller destroys the window after the renderer.
SDL_Window* openGameWindow(bool fullscreen, RendererPtr& renderer, std::string& error);

}  // namespace lockroom

#pragma once

// The game's window and its renderer, as both the game and the real-time script replay open
// them: stage-sized, resizable, high-DPI aware.
//
// Its pictures reach the screen one of two ways. With a GPU, SDL's accelerated renderer draws
// with vertical sync; a GPU's back buffer holds nothing after a present, so each present sends
// the whole frame. Without one, SDL's software renderer draws onto the window's own surface,
// which keeps its pixels, and a present sends only the rectangles that changed: a ticking
// countdown costs its own box, not a copy of the screen through a software-emulated GPU.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "desktop/render/renderer.h"
#include "desktop/render/sdl_handles.h"

namespace lockroom {

enum class Drawing {
  Automatic,  // the GPU when there is a real one, else software
  Gpu,
  Software,
};

// "auto", "gpu", "software", and back.
std::optional<Drawing> drawingNamed(std::string_view name);
const char* nameOf(Drawing drawing);

// Starts SDL's video on a display. SDL falls back to drivers that show nothing ("offscreen",
// "dummy") when there is no display; those are refused unless SDL_VIDEODRIVER asks for them,
// and the error then says there is no display. True when video runs (the caller quits it).
bool startDisplay(std::string& error);

// The lines of why the display or the window could not start, each without the "lockroom: " of
// the game's own messages, which some of them have.
std::vector<std::string_view> startFailureLines(std::string_view why);
// Writes them to `err`, each as one of the game's own messages.
void printStartFailure(std::ostream& err, const std::string& why);

// Whether the machine has a GPU this process may drive (on a phone, always).
bool gpuDevicePresent();

class GameWindow {
 public:
  // The new window; null (the reason in `error`) when it or its renderer cannot be made. Asked
  // for software drawing where the window has no surface of its own, it draws with the GPU.
  // Automatic drawing asks `gpuDevice` whether there is a GPU at all before it tries one.
  static std::unique_ptr<GameWindow> open(bool fullscreen, Drawing drawing, std::string& error,
                                          bool (*gpuDevice)() = gpuDevicePresent);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Gpu or Software: how it draws.
  Drawing drawing() const { return drawing_; }
  // What the renderer can leave in the output between frames.
  OutputKeeps outputKeeps() const {
    return drawing_ == Drawing::Software ? OutputKeeps::Pixels : OutputKeeps::Nothing;
  }

  // The drawing of the clip tree in this window, as the window's frames want it: stand-ins on, the
  // picture budget bounded by the device's memory, and where the window keeps its pixels the
  // opaque pictures held in its surface's own format.
  std::unique_ptr<Renderer> drawClips(const ClipLibrary& library, std::shared_ptr<RasterDiskCache> pictureCache = nullptr) const;

  // Shows what was drawn: the whole frame, or on the window's surface the `changed`
  // rectangles of it.
  void present(const std::vector<SDL_Rect>& changed);

 private:
  GameWindow(SDL_Window* window, RendererPtr renderer, Drawing drawing);

  SDL_Window* window_;
  RendererPtr renderer_;
  Drawing drawing_;
};

}  // namespace lockroom

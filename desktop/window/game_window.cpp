#include "desktop/window/game_window.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>

#ifndef __ANDROID__
#include <SDL_opengl.h>
#endif

#include "platform/runtime/geometry.h"

namespace lockroom {

namespace {

// Whether SDL_VIDEODRIVER (one name or a comma-separated list) names `driver`.
bool videoDriverAskedFor(std::string_view driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  std::string_view list(asked);
  // Takes one name per round: for "x11,dummy", x11 is compared first, then it and its comma are
  // cut off and dummy is compared. An empty rest ends the search.
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    // A name inside the list has no NUL after it, so the lengths are compared first; that also
    // keeps "dummy" from matching a longer name that begins with it.
    if (name.size() == driver.size() && SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// Whether an accelerated renderer's OpenGL is a rasteriser running on the CPU (Mesa's
// llvmpipe, softpipe or swrast): a GPU in name only.
bool rastersOnTheCpu(SDL_Renderer* renderer) {
#ifdef __ANDROID__
  (void)renderer;
  return false;
#else
  SDL_RendererInfo info{};
  // The first six letters also cover SDL's "opengles" and "opengles2" renderers. For other back
  // ends there is no GL name to ask for, so they count as not running on the CPU.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // glGetString answers for the context current on this thread, so this has to run while the
  // renderer's context is current, as it is just after creation.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  const std::string_view rasteriser(reinterpret_cast<const char*>(name));
  constexpr std::array<std::string_view, 4> kCpuRasterisers = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
  for (const auto cpu : kCpuRasterisers)
    if (rasteriser.find(cpu) != std::string_view::npos) return true;
  return false;
#endif
}

// SDL's software renderer on the window's own surface, sent to the screen by the system (X11's
// shared memory images) rather than through a GPU texture; null where the window has none.
RendererPtr softwareRenderer(SDL_Window* window) {
  // Has to come before the renderer is made, because SDL reads this hint when it creates the
  // window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

}  // namespace

// On Linux: a DRM render node it can open, or the device of NVIDIA's own driver or of WSL's.
bool gpuDevicePresent() {
#ifdef __ANDROID__
  return true;
#else
  // With the error code a missing /dev/dri yields an empty loop instead of an exception, and the
  // search goes on to the other nodes.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD") && access(entry.path().c_str(), R_OK | W_OK) == 0)
      return true;
  for (const char* node : {"/dev/nvidiactl", "/dev/dxg"})
    if (access(node, R_OK | W_OK) == 0) return true;
  return false;
#endif
}

// The inverse of nameOf(). Names must match exactly, in lower case; for others the caller gets
// nullopt and decides what to do.
std::optional<Drawing> drawingNamed(std::string_view name) {
  if (name == "auto") return Drawing::Automatic;
  if (name == "gpu") return Drawing::Gpu;
  if (name == "software") return Drawing::Software;
  return std::nullopt;
}

const char* nameOf(Drawing drawing) {
  switch (drawing) {
    case Drawing::Automatic: return "auto";
    case Drawing::Gpu: return "gpu";
    case Drawing::Software: return "software";
  }
  return "auto";
}

namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// libwayland prints its own "error: XDG_RUNTIME_DIR is invalid" when it is tried with nowhere to
// find a compositor; SDL then goes on to its next driver. A Wayland display is reachable only
// through XDG_RUNTIME_DIR or a WAYLAND_DISPLAY that is a whole path.
bool waylandFindable() {
  return !environmentValue("XDG_RUNTIME_DIR").empty() || environmentValue("WAYLAND_DISPLAY").rfind('/', 0) == 0;
}

// SDL's video drivers in its order of preference, without Wayland.
std::string driversButWayland() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

// Why SDL found no display it could show a window on.
std::string noDisplayReason(std::string_view fallback) {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const std::string value = environmentValue(variable);
    if (value.empty()) continue;
    if (!named.empty()) named += " nor ";
    named += "the display " + std::string(variable) + " names (\"" + value + "\")";
  }
  const std::string only = "SDL found only its \"" + std::string(fallback) + "\" driver, which shows nothing";
  if (named.empty())
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set, and " + only + " (set one, or run --headless)";
  return "no display: " + named + " cannot be reached, and " + only + " (check that display, or run --headless)";
}

}  // namespace

bool startDisplay(std::string& error) {
  if (environmentValue("SDL_VIDEODRIVER").empty() && !waylandFindable())
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driversButWayland().c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the display: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !videoDriverAskedFor(name)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = noDisplayReason(name);
    return false;
  }
  return true;
}

std::vector<std::string_view> startFailureLines(std::string_view why) {
  std::vector<std::string_view> lines;
  constexpr std::string_view kPrefix = "lockroom: ";
  while (!why.empty()) {
    const auto end = why.find('\n');
    std::string_view line = why.substr(0, end);
    if (line.substr(0, kPrefix.size()) == kPrefix) line.remove_prefix(kPrefix.size());
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    why.remove_prefix(end + 1);
  }
  return lines;
}

void printStartFailure(std::ostream& err, const std::string& why) {
  for (const std::string_view line : startFailureLines(why)) err << "lockroom: " << line << '\n';
}

GameWindow::GameWindow(SDL_Window* window, RendererPtr renderer, Drawing drawing)
    : window_(window), renderer_(std::move(renderer)), drawing_(drawing) {}

// The renderer belongs to the window and must go first; left to the member's own destructor it
// would go after the window.
GameWindow::~GameWindow() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
}

// On failure returns nullptr with the reason in `error` and no window left open. gpuDevice is
// called only for Automatic, so it must not be null then.
std::unique_ptr<GameWindow> GameWindow::open(bool fullscreen, Drawing drawing, std::string& error,
                                             bool (*gpuDevice)()) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Lockroom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(kStageWidth), static_cast<int>(kStageHeight), flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  RendererPtr renderer;
  if (drawing == Drawing::Automatic && !gpuDevice()) drawing = Drawing::Software;
  if (drawing != Drawing::Software) {
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Only Automatic gives up an accelerated renderer that runs on the CPU; an explicit Gpu keeps
    // it.
    if (renderer && drawing == Drawing::Automatic && rastersOnTheCpu(renderer.get())) renderer.reset();
  }
  if (!renderer) {
    // Also reached when Gpu was asked for but no accelerated renderer could be made.
    renderer = softwareRenderer(window);
    if (renderer) drawing = Drawing::Software;
  }
  // No surface to draw on in software: the GPU after all.
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  if (drawing != Drawing::Software) drawing = Drawing::Gpu;
  return std::unique_ptr<GameWindow>(new GameWindow(window, std::move(renderer), drawing));
}

std::unique_ptr<Renderer> GameWindow::drawClips(const ClipLibrary& library, std::shared_ptr<RasterDiskCache> pictureCache) const {
  auto drawing = std::make_unique<Renderer>(renderer_.get(), library, outputKeeps());
  drawing->setStandIns(true);
  drawing->setDiskCache(std::move(pictureCache));
  drawing->setDeviceMemory(static_cast<std::uint64_t>(std::max(SDL_GetSystemRAM(), 0)) << 20);
  if (drawing_ == Drawing::Software)
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) drawing->setOutputFormat(surface->format->format);
  return drawing;
}

void GameWindow::present(const std::vector<SDL_Rect>& changed) {
  if (drawing_ != Drawing::Software) {
    SDL_RenderPresent(renderer_.get());
    return;
  }
  // SDL queues drawing commands; without the flush, pixels still waiting in the queue would be
  // missing from the surface sent next.
  SDL_RenderFlush(renderer_.get());
  // Only these rectangles reach the screen, so `changed` must cover all that was redrawn. An empty
  // list sends nothing and leaves the last picture standing.
  if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

}  // namespace lockroom

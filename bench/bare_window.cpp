// The least an SDL2 program does to show a window like the game's: the floor of the start-up,
// idle and memory figures. Opens a stage-sized window (or one that fills the screen) with the
// renderer the game asks for (SDL's software one on the window's surface with `software`),
// presents one cleared frame and says so ("bare: first-present <ms>" on standard error), then
// redraws once a second for the given number of seconds and ends with its peak memory.
//
//   bench_bare_window [SECONDS] [--fullscreen] [--software]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace {
const auto kStart = std::chrono::steady_clock::now();

void drawFrame(SDL_Renderer* r) {
  SDL_SetRenderDrawColor(r, 0x20, 0x22, 0x25, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  bool fullscreen = false, software = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0)
      fullscreen = true;
    else if (std::strcmp(argv[i], "--software") == 0)
      software = true;
    else
      seconds = std::atof(argv[i]);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  drawFrame(renderer);
  std::fprintf(stderr, "bare: first-present %.1f\n",
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count());
  std::fflush(stderr);

  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (bool running = true; running && std::chrono::steady_clock::now() < end;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max<long long>(left.count(), 0))) == 1) {
      running = e.type != SDL_QUIT;
      continue;
    }
    if (std::chrono::steady_clock::now() >= next) {
      drawFrame(renderer);
      next += std::chrono::seconds(1);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "bare: stats peak-rss-mib=%.2f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The least an SDL2 program does to show a window like the game's: the floor of the start-up,
// idle and memory figures. Opens a stage-sized window (or one that fills the screen) with the
// renderer the game asks for (SDL's software one on the window's surface with `software`),
// presents one frame and says so ("bare: first-present <ms>" on standard error), then redraws
// once a second for the given number of seconds and ends with its peak memory. A frame is a clear;
// with `texture`, a copy of one texture the size of the output, made at the start as the game
// makes its kept frame (and again only if the output's size changes): the least a GPU's present
// of a kept frame costs.
//
//   bench_bare_window [SECONDS] [--fullscreen] [--software] [--texture]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace {
const auto kStart = std::chrono::steady_clock::now();

bool texture = false;         // --texture
SDL_Texture* kept = nullptr;  // the kept frame each redraw copies with --texture

// A target texture of the output's size in the game's format, cleared once, made again only
// when the output's size changes (as the game does its kept frame).
bool keepFrame(SDL_Renderer* r) {
  int w = 0, h = 0, tw = 0, th = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  if (kept && SDL_QueryTexture(kept, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
  if (kept) SDL_DestroyTexture(kept);
  kept = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!kept) return false;
  SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(r, kept);
  SDL_SetRenderDrawColor(r, 0x20, 0x22, 0x25, 255);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, nullptr);
  return true;
}

bool drawFrame(SDL_Renderer* r) {
  if (texture) {
    if (!keepFrame(r)) return false;
    SDL_RenderCopy(r, kept, nullptr, nullptr);
  } else {
    SDL_SetRenderDrawColor(r, 0x20, 0x22, 0x25, 255);
    SDL_RenderClear(r);
  }
  SDL_RenderPresent(r);
  return true;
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
    else if (std::strcmp(argv[i], "--texture") == 0)
      texture = true;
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
  if (!renderer || !drawFrame(renderer)) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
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
  if (kept) SDL_DestroyTexture(kept);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

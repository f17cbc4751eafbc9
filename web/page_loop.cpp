#include "web/page_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include <iostream>
#include <memory>

#include "desktop/window/window_app.h"
#include "levels/game.h"
#include "platform/services/scripted_network.h"
#include "platform/store/sqlite_store.h"
#include "web/data_folder.h"
#include "web/durable_stores.h"

namespace lockroom {

namespace {

// What the page holds while the game runs: the loop body outlives main().
struct PageGame {
  // The browser gives the page no view of the network's interfaces; it counts as up.
  ScriptedNetwork network{true};
  SqliteStoreProvider folder{kWebDataFolder};
  DurableStores stores{folder, keepDataFolder};
  std::unique_ptr<WindowApp> app;
};

PageGame* game = nullptr;

// The window has the canvas's size in the screen's own pixels, so that the stage is drawn as
// sharp as the screen shows it. SDL's high-DPI mode would size the canvas so but draw the
// window's surface at its size in CSS pixels, into a corner of it; so the window is made that
// large itself, and again after each resize of the page (SDL's own handler runs first and
// brings it back to CSS pixels). SDL maps taps from CSS pixels to the window by the same ratio.
void fitCanvas() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 || h < 1) return;
  const double ratio = emscripten_get_device_pixel_ratio();
  SDL_SetWindowSize(game->app->window(), static_cast<int>(std::lround(w * ratio)), static_cast<int>(std::lround(h * ratio)));
}

EM_BOOL pageResized(int, const EmscriptenUiEvent*, void*) {
  fitCanvas();
  return EM_FALSE;
}

void step() {
  if (game->app->step()) return;
  // The game has ended (the exit dialog's yes): what it saved on the way is kept already.
  emscripten_cancel_main_loop();
  EM_ASM({ Module.lockroom.ended(); });
}

}  // namespace

bool startPageGame(const PageOptions& options) {
  game = new PageGame;
  WindowOptions window;
  window.dataDir = kWebDataFolder;
  window.artFolder = "/art";
  window.keepAspect = options.keepAspect;
  window.systemNetwork = &game->network;
  window.systemStores = &game->stores;
  game->app = std::make_unique<WindowApp>(window, createGame);
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
  std::string error;
  if (!game->app->open(error)) {
    std::cerr << error << '\n';
    return false;
  }
  fitCanvas();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, pageResized);
  emscripten_set_main_loop(step, 0, false);
  return true;
}

}  // namespace lockroom

// The page's visibility, from page.js: a page hidden is an app put away, as on a phone.
extern "C" EMSCRIPTEN_KEEPALIVE void lockroom_page_visible(int visible) {
  SDL_Event e{};
  e.type = visible ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_DIDENTERBACKGROUND;
  SDL_PushEvent(&e);
}

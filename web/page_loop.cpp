#include "web/page_loop.h"

#include <emscripten.h>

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

void step() {
  if (game->app->iterate(0)) return;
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
  std::string error;
  if (!game->app->open(error)) {
    std::cerr << error << '\n';
    return false;
  }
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

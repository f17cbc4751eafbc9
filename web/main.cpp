// The page's program: the game in the page's canvas, or a script from the served folder played
// headless on virtual time, its result reported to the page.

#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "desktop/render/shot.h"
#include "driver/runner.h"
#include "levels/game.h"
#include "platform/assets/sdl/rwops_source.h"
#include "web/data_folder.h"
#include "web/page_loop.h"
#include "web/page_options.h"

namespace {

// The page shows the outcome of a script: a line in the console and an attribute of the page.
void reportScript(const std::string& name, int status) {
  EM_ASM({ Module.lockroom.reportScript(UTF8ToString($0), $1); }, name.c_str(), status);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lockroom;
  std::string error;
  const auto options = readPageOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "lockroom: " << error << '\n';
    EM_ASM({ Module.lockroom.failed(UTF8ToString($0)); }, error.c_str());
    return 2;
  }
  if (!options->script.empty()) {
    // page.js has fetched the script from the served folder's scripts/ into this one.
    const DriverOptions driver{"/scripts/" + options->script, kWebDataFolder, "/art", options->fakeAds,
                               options->networkUp, renderShotSized, openAssetFolder};
    const int status = runDriver(driver, createGame, std::cout, std::cerr);
    keepDataFolder();
    reportScript(options->script, status);
    return status;
  }
  if (!startPageGame(*options)) {
    EM_ASM({ Module.lockroom.failed("the game could not start"); });
    return 1;
  }
  return 0;
}

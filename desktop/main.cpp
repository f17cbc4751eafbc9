// lockroom: the game in a window, or headless under a script.

#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "desktop/command_line.h"
#include "desktop/install_paths.h"
#include "desktop/render/picture_check.h"
#include "desktop/render/sdl_libraries.h"
#include "desktop/render/shot.h"
#include "desktop/window/realtime_script.h"
#include "desktop/window/window_app.h"
#include "driver/runner.h"
#include "levels/game.h"
#include "platform/art/art_requirements.h"
#include "platform/assets/sdl/rwops_source.h"

int main(int argc, char** argv) {
  using namespace lockroom;
#ifdef __GLIBC__
  // Pixel buffers of a view come and go in megabytes. glibc would move its mmap threshold up to
  // their size after the first is freed and take the next ones from the heap, whose holes keep
  // the memory of views long gone; a fixed threshold gives each buffer back when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif

  CommandLine cli;
  if (auto status = parseCommandLine(argc, argv, {defaultArtFolder(), defaultDataFolder(), defaultCacheFolder()}, cli, std::cout,
                                     std::cerr))
    return *status;

  if (cli.checkArt) {
    ArtRequirements need;
    declareArtRequirements(need);
    const bool ok = checkArt(openAssetFolder(cli.artFolder), need, std::cout, pictureProblem);
    if (ok) std::cout << "art in " << cli.artFolder << ": no problems\n";
    return ok ? 0 : 1;
  }

  const Drawing drawing = drawingNamed(cli.drawing).value_or(Drawing::Automatic);
  if (!cli.script.empty()) {
    const DriverOptions options{cli.script, cli.dataDir, cli.artFolder, cli.ads == "fake", cli.network == "up",
                                renderShotSized, openAssetFolder};
    const int status = cli.headless ? runDriver(options, createGame, std::cout, std::cerr)
                                    : runScriptInWindow(options, cli.fullscreen, drawing, cli.cacheDir, createGame,
                                                        std::cout, std::cerr);
    quitSdlLibraries();
    return status;
  }

  WindowOptions options;
  options.dataDir = cli.dataDir;
  options.artFolder = cli.artFolder;
  options.cacheDir = cli.cacheDir;
  options.ads = cli.ads;
  options.fullscreen = cli.fullscreen;
  options.recordFile = cli.record;
  options.keepAspect = cli.keepAspect;
  options.drawing = drawing;
  return runWindow(options, createGame);
}

// lockroom: the game in a window, or headless under a script.

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "levels/game.h"
#include "desktop/window/window_app.h"
#include "driver/runner.h"
#include "platform/art/art_requirements.h"
#include "platform/store/sqlite_store.h"

#ifndef LOCKROOM_VERSION
#define LOCKROOM_VERSION "0.0.0"
#endif
#ifndef LOCKROOM_ART_DIR
#define LOCKROOM_ART_DIR "art"
#endif

int main(int argc, char** argv) {
  using namespace lockroom;

  CLI::App cli{"Lockroom: a point-and-click room escape."};
  cli.set_version_flag("--version", std::string("lockroom ") + LOCKROOM_VERSION);

  std::string dataDir;
  std::string artFolder = LOCKROOM_ART_DIR;
  std::string ads = "none";
  std::string network = "up";
  std::string script;
  bool headless = false;
  bool fullscreen = false;
  bool keepAspect = false;
  bool checkArtOnly = false;

  cli.add_option("--data-dir", dataDir, "Folder of the saved games (default: the user's data folder)");
  cli.add_option("--art", artFolder, "Folder of the art documents")->check(CLI::ExistingDirectory);
  cli.add_option("--ads", ads, "Advertising service: none, simulated (window) or fake (headless)")
      ->check(CLI::IsMember({"none", "simulated", "fake"}));
  cli.add_flag("--fullscreen", fullscreen, "Start in full screen (F11 toggles)");
  cli.add_flag("--keep-aspect", keepAspect, "Keep the stage's shape: scaled evenly and centred in the window");
  cli.add_flag("--headless", headless, "No window: play the --script on virtual time");
  cli.add_option("--script", script, "Driver script to play (with --headless)");
  cli.add_option("--network", network, "Headless: starting network state")->check(CLI::IsMember({"up", "down"}));
  cli.add_flag("--check-art", checkArtOnly, "Validate the art documents and exit");
  CLI11_PARSE(cli, argc, argv);

  if (dataDir.empty()) dataDir = defaultDataDir();

  if (checkArtOnly) {
    ArtRequirements need;
    declareArtRequirements(need);
    const bool ok = checkArt(artFolder, need, std::cout);
    if (ok) std::cout << "art in " << artFolder << ": no problems\n";
    return ok ? 0 : 1;
  }

  if (headless) {
    if (script.empty()) {
      std::cerr << "--headless needs --script FILE\n";
      return kDriverBadScript;
    }
    if (ads == "simulated") {
      std::cerr << "--ads simulated needs a window; headless runs take none or fake\n";
      return kDriverBadScript;
    }
    DriverOptions options{script, dataDir, artFolder, ads == "fake", network == "up"};
    return runDriver(options, createGame, std::cout, std::cerr);
  }

  if (!script.empty()) {
    std::cerr << "--script needs --headless\n";
    return 2;
  }
  if (ads == "fake") {
    std::cerr << "--ads fake is for headless runs; the window takes none or simulated\n";
    return 2;
  }
  WindowOptions options;
  options.dataDir = dataDir;
  options.artFolder = artFolder;
  options.ads = ads;
  options.fullscreen = fullscreen;
  options.keepAspect = keepAspect;
  return runWindow(options, createGame);
}

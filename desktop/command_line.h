#pragma once

// The command line of `lockroom`: which program to run (window, headless script, art check)
// and its settings. Usage errors are reported in one line and give exit status 2.

#include <iosfwd>
#include <optional>
#include <string>

namespace lockroom {

inline constexpr int kUsageError = 2;

struct CommandLine {
  std::string dataDir;
  std::string artFolder;
  std::string cacheDir;  // "" with noCache
  bool noCache = false;
  std::string ads = "none";
  std::string network = "up";
  std::string script;
  std::string record;  // window: where what the player did is written as a driver script
  std::string drawing = "auto";  // window: auto, gpu or software
  bool headless = false;
  bool fullscreen = false;
  bool keepAspect = false;
  bool checkArt = false;
};

// Where the game looks when the command line does not say; shown by --help.
struct CommandLineDefaults {
  std::string artFolder;
  std::string dataDir;
  std::string cacheDir;
};

// Reads argv into `options` (starting from `defaults`). nullopt when the game is to run;
// otherwise the exit status: 0 after --help or --version (printed on `out`), kUsageError after
// a one-line reason on `err`.
std::optional<int> parseCommandLine(int argc, const char* const* argv, const CommandLineDefaults& defaults,
                                    CommandLine& options, std::ostream& out, std::ostream& err);

}  // namespace lockroom

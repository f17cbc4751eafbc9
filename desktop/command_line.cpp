#include "desktop/command_line.h"

#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#ifndef LOCKROOM_VERSION
#define LOCKROOM_VERSION "0.0.0"
#endif

namespace lockroom {

namespace {

// The parser's messages can run over lines; a usage error is one.
std::string oneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Trailing breaks are already gone, so only inner ones become spaces: "a\nb\n" ends as "a b".
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// The combinations of settings that cannot run; empty when they can.
std::string conflict(const CommandLine& o) {
  // Tested first because the art check runs neither a window nor a script: --check-art with
  // --headless passes without --script.
  if (o.checkArt) return {};
  if (o.headless) {
    if (o.script.empty()) return "--headless needs --script FILE";
    if (o.ads == "simulated") return "--ads simulated needs a window; headless runs take none or fake";
    if (!o.record.empty()) return "--record is for the window; a headless run plays a script already";
    return {};
  }
  if (!o.script.empty()) {  // the script replayed in the window on the real clock
    if (o.ads == "simulated") return "--ads simulated is for the game in the window; a script takes none or fake";
    return {};
  }
  // Reached only with neither --headless nor --script, so the plain window is what remains.
  if (o.ads == "fake") return "--ads fake is for scripts; the window takes none or simulated";
  return {};
}

}  // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, const CommandLineDefaults& defaults,
                                    CommandLine& options, std::ostream& out, std::ostream& err) {
  options.artFolder = defaults.artFolder;
  CLI::App cli{"Lockroom: a point-and-click room escape."};
  // --help and --version are plain flags acted on after the whole line has parsed, so that
  // `--version --bogus` is the usage error it is rather than a version and success.
  bool help = false;
  bool version = false;
  cli.set_help_flag();
  cli.add_flag("-h,--help", help, "Print this help message and exit");
  cli.add_flag("--version", version, "Display program version information and exit");
  auto* dataDir = cli.add_option("--data-dir", options.dataDir,
                                 "Folder of the saved games (default: " + defaults.dataDir + ")");
  auto* cacheDir = cli.add_option("--cache-dir", options.cacheDir,
                                  "Folder of the pictures kept drawn at the screen's size, so that the next run opens "
                                  "every view at once (default: " + defaults.cacheDir + ")");
  cli.add_flag("--no-cache", options.noCache, "Keep no pictures between runs: each run draws them anew");
  cli.add_option("--art", options.artFolder, "Folder of the art (default: " + defaults.artFolder + ")")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--ads", options.ads,
                 "Advertising service: none, simulated (window) or fake (headless) (default: none)")
      ->check(CLI::IsMember({"none", "simulated", "fake"}));
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
  cli.add_flag("--keep-aspect", options.keepAspect, "Keep the stage's shape: scaled evenly and centred in the window");
  cli.add_option("--drawing", options.drawing,
                 "How the window draws: gpu, software (onto the window's surface, sending only what changed) "
                 "or auto, the GPU when there is a real one (default: auto)")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  cli.add_flag("--headless", options.headless, "No window: play the --script on virtual time");
  auto* script = cli.add_option("--script", options.script, "Driver script to play: headless on virtual time, else in the window in real time");
  cli.add_option("--network", options.network, "With --script: starting network state (default: up)")
      ->check(CLI::IsMember({"up", "down"}));
  cli.add_flag("--check-art", options.checkArt, "Validate the art and exit");
  auto* record = cli.add_option("--record", options.record,
                 "Window: write what the player does into FILE as a driver script that replays it headless");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    err << "lockroom: " << oneLine(e.what()) << " (see --help)\n";
    return kUsageError;
  }
  if (help) {
    out << cli.help();
    return 0;
  }
  if (version) {
    out << "lockroom " << LOCKROOM_VERSION << '\n';
    return 0;
  }
  // An empty name given on purpose is a mistake, not a wish for the default.
  for (const auto* path : {dataDir, cacheDir, script, record}) {
    if (path->count() > 0 && path->as<std::string>().empty()) {
      err << "lockroom: " << path->get_name() << " needs a name, not an empty one\n";
      return kUsageError;
    }
  }

  if (const std::string why = conflict(options); !why.empty()) {
    err << "lockroom: " << why << '\n';
    return kUsageError;
  }
  if (options.dataDir.empty()) options.dataDir = defaults.dataDir;
  if (options.noCache && cacheDir->count() > 0) {
    err << "lockroom: --cache-dir and --no-cache ask for opposite things\n";
    return kUsageError;
  }
  if (options.cacheDir.empty() && !options.noCache) options.cacheDir = defaults.cacheDir;
  std::error_code ec;
  // Only a folder the player named is a usage error; the default one is the store's to report.
  if (dataDir->count() > 0 && std::filesystem::exists(options.dataDir, ec) &&
      !std::filesystem::is_directory(options.dataDir, ec)) {
    err << "lockroom: the data folder " << options.dataDir << " is not a folder (--data-dir)\n";
    return kUsageError;
  }
  return std::nullopt;
}

}  // namespace lockroom

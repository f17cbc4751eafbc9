/*
 * Reads the arguments in one pass from left to right, a repeated option overriding the earlier
 * one, and stops at the first it cannot take.
 */
#include "web/page_options.h"

#include <algorithm>
#include <cctype>

namespace lockroom {

bool isScriptName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  // The unsigned char matters: isalnum is undefined for negative values, which bytes above 127 can
  // be as plain char.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
  });
}

std::optional<PageOptions> readPageOptions(const std::vector<std::string>& args, std::string& error) {
  PageOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value option that comes last, such as a lone "--script", falls through to the
    // unknown-option error.
    const bool hasValue = i + 1 < args.size();
    if (a == "--keep-aspect") {
      options.keepAspect = true;
    } else if (a == "--script" && hasValue) {
      options.script = args[++i];
      if (!isScriptName(options.script)) {
        error = "a script is named by its file name in the scripts folder, not \"" + options.script + "\"";
        return std::nullopt;
      }
    } else if (a == "--ads" && hasValue && (args[i + 1] == "fake" || args[i + 1] == "none")) {
      options.fakeAds = args[++i] == "fake";
    } else if (a == "--network" && hasValue && (args[i + 1] == "up" || args[i + 1] == "down")) {
      options.networkUp = args[++i] == "up";
    } else {
      error = "the page does not know the option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop, so --ads fake may come before or after --script.
  if (options.fakeAds && options.script.empty()) {
    error = "the fake advertising service is for scripts";
    return std::nullopt;
  }
  return options;
}

}  // namespace lockroom

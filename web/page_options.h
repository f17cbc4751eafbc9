#pragma once

// What the page asks of the game, from its address (page/lockroom.js passes it on as
// arguments): a script to play headless, the services it plays with, and the letterbox.

#include <optional>
#include <string>
#include <vector>

namespace lockroom {

struct PageOptions {
  std::string script;  // a name in the served folder's scripts/, fetched by the page; empty: play
  bool fakeAds = false;
  bool networkUp = true;
  bool keepAspect = false;
};

// Reads the arguments the page passes (--script NAME, --ads fake, --network down,
// --keep-aspect). nullopt, with the reason in `error`, for anything else: a script name that
// is not a plain file name (a name never leaves the scripts folder) among them.
std::optional<PageOptions> readPageOptions(const std::vector<std::string>& args, std::string& error);

// A plain file name of a script: letters, digits, '_', '-' and '.', not starting with '.'.
bool isScriptName(const std::string& name);

}  // namespace lockroom

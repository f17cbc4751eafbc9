#pragma once

// Where the game looks for its art and keeps its saved games when the command line does not
// say. Nothing here is a path compiled in: the art is found from where the executable is.

#include <string>

namespace lockroom {

// The art beside the executable: ../share/lockroom from its folder, which is where an
// installed game has it and where the build puts it. "" when SDL cannot tell where the
// executable is (the art is then looked for from the working folder).
std::string defaultArtFolder();

// The saved games: on Linux the XDG data folder ($XDG_DATA_HOME/lockroom or
// ~/.local/share/lockroom); elsewhere SDL's folder for the app's own files.
std::string defaultDataFolder();

// What the game keeps only to be quicker (pictures drawn at the screen's size): on Linux the XDG
// cache folder ($XDG_CACHE_HOME/lockroom or ~/.cache/lockroom); elsewhere a folder "cache" in
// SDL's folder for the app's own files. "" when there is nowhere to put it.
std::string defaultCacheFolder();

}  // namespace lockroom

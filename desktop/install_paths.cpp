/*
 * Composes the default folders from SDL's paths or, on desktop Linux, from the environment; a path
 * SDL cannot give becomes an empty string, which each caller tests for.
 */
#include "desktop/install_paths.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "platform/store/sqlite_store.h"

#ifndef LOCKROOM_ART_FROM_BIN
#define LOCKROOM_ART_FROM_BIN "../share/lockroom"
#endif

namespace lockroom {

namespace {
// SDL hands out paths it allocated; this takes one over.
std::string takeSdlPath(char* path) {
  if (!path) return {};
  std::string out(path);
  SDL_free(path);
  return out;
}
}  // namespace

std::string defaultArtFolder() {
  const std::string base = takeSdlPath(SDL_GetBasePath());  // ends with a separator
  if (base.empty()) return LOCKROOM_ART_FROM_BIN;
  // Folds the ".." as text, without reading the disk: with the default value, /opt/game/bin/ gives
  // /opt/game/share/lockroom.
  return std::filesystem::path(base + LOCKROOM_ART_FROM_BIN).lexically_normal().string();
}

std::string defaultDataFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  return defaultDataDir();
#else
  std::string pref = takeSdlPath(SDL_GetPrefPath("", "lockroom"));
  if (pref.empty()) return defaultDataDir();
  // Drops the separator SDL ends the path with, but keeps a lone "/", which would otherwise become
  // empty.
  if (pref.size() > 1 && (pref.back() == '/' || pref.back() == '\\')) pref.pop_back();
  return pref;
#endif
}

std::string defaultCacheFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A relative XDG_CACHE_HOME is invalid and ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "lockroom").string();
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return (std::filesystem::path(home) / ".cache" / "lockroom").string();
  return {};
#else
  const std::string pref = takeSdlPath(SDL_GetPrefPath("", "lockroom"));
  // The separator SDL ends the path with is still there, so "cache" can be appended directly.
  return pref.empty() ? std::string() : pref + "cache";
#endif
}

}  // namespace lockroom

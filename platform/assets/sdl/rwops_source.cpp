/*
 * Opens a folder of assets by reading its index first, and builds a source only when that index
 * parses without errors. The source keeps the folder and the indexed names; each later read joins
 * the folder to a name and loads the file afresh, with no cache in between. The index and the
 * assets go through the same loader, so one size limit covers both.
 */
#include "platform/assets/sdl/rwops_source.h"

#include <SDL.h>

#include "platform/assets/asset_index.h"

namespace lockroom {

namespace {

// No single asset of the game comes near this; a larger file is not what it claims to be.
constexpr Sint64 kMaxAssetBytes = 64LL * 1024 * 1024;

// An empty folder leaves the name relative, with no leading slash, so SDL can resolve it. "art"
// and "art/" both give "art/a.svg".
std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The whole file at `path`; `error` says why not.
std::string readWhole(const std::string& path, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return {};
  }
  std::string bytes;
  // A negative size means SDL cannot tell; it passes this check, and the limit is enforced again
  // while reading.
  const Sint64 size = SDL_RWsize(rw);
  if (size > kMaxAssetBytes) {
    error = "larger than " + std::to_string(kMaxAssetBytes) + " bytes";
  } else {
    // The size is a hint: read to the end, whatever it said.
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[16384];
    for (;;) {
      const std::size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
      if (got == 0) break;
      bytes.append(buffer, got);
      if (static_cast<Sint64>(bytes.size()) > kMaxAssetBytes) {
        error = "larger than " + std::to_string(kMaxAssetBytes) + " bytes";
        break;
      }
    }
  }
  SDL_RWclose(rw);
  if (!error.empty()) bytes.clear();
  return bytes;
}

class RWopsAssetSource : public AssetSource {
 public:
  // The base reads `folder` for its message before folder_ takes the string, as bases are built
  // first.
  RWopsAssetSource(std::string folder, std::vector<std::string> names)
      : AssetSource(std::move(names), folder.empty() ? "the packaged assets" : "the art folder " + folder),
        folder_(std::move(folder)) {}

 protected:
  std::string readListed(const std::string& name, std::string& error) const override {
    return readWhole(join(folder_, name), error);
  }

 private:
  std::string folder_;
};

}  // namespace

OpenedAssets openAssetFolder(const std::string& folder) {
  OpenedAssets out;
  const std::string where = folder.empty() ? "the packaged assets" : "the art folder " + folder;
  std::string error;
  const std::string text = readWhole(join(folder, kAssetIndexFile), error);
  if (!error.empty()) {
    out.error = where + " has no readable index " + kAssetIndexFile + " (" + error +
                "); the build writes it beside the art it copies";
    return out;
  }
  AssetIndex index = parseAssetIndex(text);
  if (!index.errors.empty()) {
    out.error = where + ": damaged index: " + index.errors.front();
    // With three errors the message quotes the first and adds "(and 2 more)".
    if (index.errors.size() > 1) out.error += " (and " + std::to_string(index.errors.size() - 1) + " more)";
    return out;
  }
  out.source = std::make_shared<RWopsAssetSource>(folder, std::move(index.names));
  return out;
}

}  // namespace lockroom

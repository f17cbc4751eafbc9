#include "platform/assets/sdl/rwops_source.h"

#include <SDL.h>

#include "platform/assets/asset_index.h"
#include "platform/files/regular_file.h"

namespace lockroom {

namespace {

// No single asset of the game comes near this; a larger file is not what it claims to be.
constexpr std::size_t kMaxAssetBytes = 64 * 1024 * 1024;

// An empty folder leaves the name relative, with no leading slash, so SDL can resolve it. "art"
// and "art/" both give "art/a.svg".
std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The whole packaged asset at `name`, where only SDL can reach it (a phone's APK).
std::string readPackaged(const std::string& name, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return {};
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const std::size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
    if (got == 0) break;
    if (bytes.size() + got > kMaxAssetBytes) {
      error = "larger than " + std::to_string(kMaxAssetBytes) + " bytes";
      bytes.clear();
      break;
    }
    bytes.append(buffer, got);
  }
  SDL_RWclose(rw);
  return bytes;
}

// The whole asset `name` of `folder`; `error` says why not. A folder's files are opened
// without waiting and only when regular: a FIFO in the art would hold a picture worker, or
// the start, for ever.
std::string readWhole(const std::string& folder, const std::string& name, std::string& error) {
  if (folder.empty()) return readPackaged(name, error);
  FileBytes read = readRegularFile(join(folder, name), kMaxAssetBytes);
  error = read.error;
  return read.bytes ? std::move(*read.bytes) : std::string();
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
    return readWhole(folder_, name, error);
  }

 private:
  std::string folder_;
};

}  // namespace

OpenedAssets openAssetFolder(const std::string& folder) {
  OpenedAssets out;
  const std::string where = folder.empty() ? "the packaged assets" : "the art folder " + folder;
  std::string error;
  const std::string text = readWhole(folder, kAssetIndexFile, error);
  if (!error.empty()) {
    out.error = where + " has no readable index " + kAssetIndexFile + " (" + error +
                "); the build writes it beside the art it copies";
    return out;
  }
  AssetIndex index = parseAssetIndex(text);
  if (!index.errors.empty()) {
    out.error = where + ": damaged index: " + index.errors.front();
    if (index.errors.size() > 1) out.error += " (and " + std::to_string(index.errors.size() - 1) + " more)";
    return out;
  }
  out.source = std::make_shared<RWopsAssetSource>(folder, std::move(index.names));
  return out;
}

}  // namespace lockroom

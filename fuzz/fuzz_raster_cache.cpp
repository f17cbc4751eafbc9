// The packing of pictures and the picture cache's reading of its files, on any bytes. The first
// three give a small size and what to do with the rest: it is unpacked as pixels (and whatever
// unpacks must pack and unpack again to the same pixels), then put in the cache folder as an
// entry for that size: as the whole file, or as a sound entry of those bytes with one byte changed,
// cut short or left as stored. An entry that loads must be what its file holds, and the one
// stored when the file is as written; one as written loads unless it is longer than any packing of
// its size; one that does not load must be gone from the folder.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "desktop/render/raster_codec.h"
#include "desktop/render/raster_disk_cache.h"

namespace {

namespace fs = std::filesystem;
using lockroom::RasterDiskCache;

std::string folder;
std::shared_ptr<RasterDiskCache> cache;

// No packing of w x h pixels is longer: every pixel as it is, with a word before each.
std::size_t mostPacked(int w, int h) { return 8 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

void unpackAny(std::string_view packed, int w, int h, int padding) {
  const int pitch = 4 * w + 4 * padding;
  std::vector<Uint8> pixels(static_cast<std::size_t>(pitch) * h);
  if (!lockroom::unpackPixels(packed, w, h, pixels.data(), pitch)) return;
  lockroom::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, pitch, lockroom::kPixelFormat));
  if (!surface) abort();
  const std::string again = lockroom::packPixels(*surface);
  // The cache reads no more than this for an entry of the size.
  if (again.size() > mostPacked(w, h)) __builtin_trap();
  std::vector<Uint8> back(pixels.size());
  if (!lockroom::unpackPixels(again, w, h, back.data(), pitch)) __builtin_trap();
  for (int y = 0; y < h; ++y)
    if (std::memcmp(&pixels[static_cast<std::size_t>(y) * pitch], &back[static_cast<std::size_t>(y) * pitch],
                    static_cast<std::size_t>(w) * 4) != 0)
      __builtin_trap();
}

std::string entryFile() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".px") return e.path().string();
  return {};
}

void asAnEntry(std::string_view bytes, int w, int h, unsigned how) {
  static const std::uint64_t document = RasterDiskCache::documentKey("<svg/>");
  const RasterDiskCache::Key key{document, w, h};
  const bool opaque = how & 1;
  const unsigned change = (how >> 1) % 4;  // 0: the whole file; 1: a byte changed; 2: cut short; 3: none
  unsigned at = 0, value = 0;
  if (change == 1 || change == 2) {
    if (bytes.size() < 3) return;
    at = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
    value = static_cast<unsigned char>(bytes[2]);
    bytes.remove_prefix(3);
  }
  const std::string packed(bytes);
  cache->store(key, packed, opaque);
  const std::string path = entryFile();
  if (path.empty()) return;  // not written (reported), or over the budget
  std::string file;
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string sound = file;
  if (change == 0) file = packed;
  if (change == 1) file[at % file.size()] ^= static_cast<char>(value);
  if (change == 2) file.resize(at % file.size());
  if (file != sound) std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

  const auto loaded = cache->load(key);
  if (loaded) {
    // What loads is what the file holds after its header; a byte changed or cut is always seen (a
    // whole file the fuzzer made may be a sound entry of its own).
    const std::size_t header = sound.size() - packed.size();
    if (change != 0 && file != sound) __builtin_trap();
    if (file.size() < header || *loaded->packed != std::string_view(file).substr(header)) __builtin_trap();
    if (file == sound && (*loaded->packed != packed || loaded->opaque != opaque)) __builtin_trap();
    unpackAny(*loaded->packed, w, h, 0);
  } else if ((file == sound && packed.size() <= mostPacked(w, h)) || fs::exists(path)) {
    __builtin_trap();  // an entry refused as it was stored, or a refused one left in the folder
  }
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "lockroom-fuzz-raster-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  folder = pattern;
  cache = RasterDiskCache::open(folder, 1 << 16);
  if (!cache) abort();
  cache->waitForListing();
  atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int w = 1 + data[0] % 16;
  const int h = 1 + data[1] % 16;
  // The fuzzer's own copy of the input is exactly its size: any byte read past it is seen.
  const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  unpackAny(rest, w, h, data[2] % 4);
  asAnEntry(rest, w, h, data[2] >> 2);
  return 0;
}

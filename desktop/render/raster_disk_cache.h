#pragma once

// Pictures rasterised at the size they are drawn, kept packed (raster_codec.h) in the platform's
// cache folder, so that the next start, or a view whose pictures have left memory, reads them
// back in one pass over their pixels instead of rasterising them again, which for a backdrop at
// a phone's size takes many frames' time.
//
// An entry is named by its picture's document, a hash of its bytes and of what turns them into
// pixels (SDL_image's version, the game's rasterising code), and by its pixel size: art that
// changes is simply not found, and made again. When the entries take more than the budget, those
// used longest ago go. Each entry is checked when read (its header, its size, a checksum of the
// header and the pixels): a damaged or foreign file is a miss and is removed, never drawn. Entries
// are written under a temporary name and renamed into place, so that a reader, another run of the
// game too, never sees half of one. Safe to use from several threads at once.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "desktop/render/sdl_handles.h"

namespace lockroom {

// The folder of the picture cache within a program's cache folder ("" for "": none).
std::string pictureCacheIn(const std::string& cacheFolder);

class RasterDiskCache {
 public:
  static constexpr std::uint64_t kDefaultBudget = 128ull << 20;

  // The cache in `folder`, made (for its owner only) if missing. nullptr when the folder is
  // empty (no cache) or cannot be made or used (reported once: the game then rasterises as if
  // there were none).
  static std::shared_ptr<RasterDiskCache> open(const std::string& folder, std::uint64_t budget = kDefaultBudget);
  ~RasterDiskCache();
  RasterDiskCache(const RasterDiskCache&) = delete;
  RasterDiskCache& operator=(const RasterDiskCache&) = delete;

  // The name of a picture's document: its bytes and the version of what rasterises them.
  static std::uint64_t documentKey(std::string_view document);

  struct Key {
    std::uint64_t document = 0;  // documentKey()
    int w = 0, h = 0;
  };
  struct Entry {
    std::shared_ptr<const std::string> packed;  // the packed pixels (raster_codec.h)
    bool opaque = false;                        // every pixel is
  };
  // Whether an entry for the key is known to be there (from the folder's listing and what this
  // cache wrote). A listing not finished yet knows nothing.
  bool holds(const Key& key) const;
  // The entry, checked; nullopt when there is none or it was damaged (then it is removed).
  std::optional<Entry> load(const Key& key);
  // Keeps packed pixels for the key, replacing any; a write that fails is reported once and the
  // cache goes on without the entry.
  void store(const Key& key, const std::string& packed, bool opaque);

  std::uint64_t bytes() const;  // the entries' size on disk, as far as known
  const std::string& folder() const { return folder_; }
  // Waits until the folder's listing is done (tests).
  void waitForListing();

 private:
  RasterDiskCache(std::string folder, std::uint64_t budget);
  std::string nameOf(const Key& key) const;
  void list();
  void note(const std::string& name, std::uint64_t bytes, std::int64_t used);  // under the lock
  void forget(const std::string& name);                                       // under the lock
  void trim();                                                                 // under the lock

  const std::string folder_;
  const std::uint64_t budget_;
  mutable std::mutex mutex_;
  struct Held {
    std::uint64_t bytes = 0;
    std::int64_t used = 0;  // when last written or read, in nanoseconds of the system clock
  };
  std::unordered_map<std::string, Held> held_;  // by file name
  std::uint64_t total_ = 0;
  bool listed_ = false;
  std::uint64_t temporaries_ = 0;
  std::thread lister_;
};

}  // namespace lockroom

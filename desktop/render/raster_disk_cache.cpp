/*
 * Keeps rasterised pictures as files that outlive the run, each a fixed header followed by packed
 * pixels. A background thread started by open() lists the folder once, while load() and store()
 * can already work and record what they touch in the same map of names, sizes and times. The mutex
 * guards that map, its running total and the temporary counter; reading, hashing and writing
 * happen outside it. Eviction waits for the listing, then removes the least recently used files
 * whenever the total passes the budget.
 */
#include "desktop/render/raster_disk_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/private_folders.h"
#include "platform/files/regular_file.h"
#include "platform/files/write_all.h"
#include "platform/runtime/report.h"

#ifndef LOCKROOM_RASTER_CODE
// Part of the salt in documentKey(). Builds that leave it undefined all share the same word, so a
// change to the rasterising code alone does not give them new keys.
#define LOCKROOM_RASTER_CODE "unknown"
#endif

namespace lockroom {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'L', 'R', 'P', 'X'};
// Goes into the key's salt as well as the header: raising it gives every picture a new file name,
// and the old files age out through trim().
constexpr std::uint32_t kFormat = 2;
constexpr std::string_view kSuffix = ".px";
constexpr std::string_view kTemporary = ".tmp";
// A temporary this old was left by a run that ended while writing it.
constexpr auto kAbandoned = std::chrono::minutes(10);

// What an entry starts with; the packed pixels follow.
struct Header {
  char magic[4];
  std::uint32_t format;
  std::uint32_t w, h;
  std::uint32_t opaque;
  std::uint32_t unused;
  std::uint64_t document;
  std::uint64_t packedBytes;
  // Must stay the last field: checksumOf() hashes the bytes before its offset, so a field placed
  // after it would go unchecked.
  std::uint64_t checksum;
};
// Six 4-byte and three 8-byte fields make 48 with no padding, so every byte that is written and
// hashed belongs to a field.
static_assert(sizeof(Header) == 48);

// A 64-bit hash, eight bytes at a time: quick enough to check every entry read.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t h = 0x9E3779B97F4A7C15ull) {
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  // For 11 bytes, one full word is mixed here and three bytes are left for the tail; for 16 bytes,
  // two words are mixed and the tail stays zero.
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, bytes.data() + i, 8);
    mix(v);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  mix(tail ^ (static_cast<std::uint64_t>(bytes.size()) << 56));
  // The tail carries only the low byte of the length, which is the same for 3 and 259; mixing the
  // whole length tells them apart.
  mix(bytes.size());
  return h;
}

// An entry's checksum covers the header's other fields as well as the pixels: a flipped opaque
// word would otherwise draw a clear picture as opaque, hiding what is behind it.
std::uint64_t checksumOf(const Header& head, std::string_view packed) {
  const std::string_view fields(reinterpret_cast<const char*>(&head), offsetof(Header, checksum));
  return hashBytes(packed, hashBytes(fields));
}

// The system clock, not a steady one, because these times are compared with file times and must
// keep their meaning from one run to the next.
std::int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t modifiedNanos(const struct stat& info) {
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// The longest a packing of w x h pixels can be: every pixel as it is, with a word before every one.
std::uint64_t mostPackedBytes(int w, int h) { return 8ull * static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h); }

}  // namespace

std::string pictureCacheIn(const std::string& cacheFolder) {
  return cacheFolder.empty() ? std::string() : cacheFolder + "/pictures";
}

std::shared_ptr<RasterDiskCache> RasterDiskCache::open(const std::string& folder, std::uint64_t budget) {
  if (folder.empty()) return nullptr;
  std::error_code ec;
  if (!createPrivateFolders(folder, ec)) {
    reportOnce("the picture cache " + folder + " cannot be used (" + ec.message() + "): pictures are drawn anew each run");
    return nullptr;
  }
  std::shared_ptr<RasterDiskCache> cache(new RasterDiskCache(folder, budget));
  // The thread gets a plain pointer, and the destructor joins it before the members go. A
  // shared_ptr held by the thread could be the last one, and the destructor would then join its
  // own thread.
  cache->lister_ = std::thread([c = cache.get()] { c->list(); });
  return cache;
}

RasterDiskCache::RasterDiskCache(std::string folder, std::uint64_t budget) : folder_(std::move(folder)), budget_(budget) {}

RasterDiskCache::~RasterDiskCache() {
  if (lister_.joinable()) lister_.join();
}

// Call it from one thread at a time: joining changes lister_, which the mutex does not guard.
void RasterDiskCache::waitForListing() {
  if (lister_.joinable()) lister_.join();
}

std::uint64_t RasterDiskCache::documentKey(std::string_view document) {
  // Worked out once per process, then used as the starting hash for each document, so the same
  // bytes get another key under another SDL_image version.
  static const std::uint64_t salt = [] {
    const SDL_version* image = IMG_Linked_Version();
    char version[64];
    std::snprintf(version, sizeof version, "%u.%u.%u/%u/", image->major, image->minor, image->patch, kFormat);
    return hashBytes(std::string(version) + LOCKROOM_RASTER_CODE);
  }();
  return hashBytes(document, salt);
}

// Document 0x2a at 640 x 360 becomes "000000000000002a-640x360.px".
std::string RasterDiskCache::nameOf(const Key& key) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016" PRIx64 "-%dx%d", key.document, key.w, key.h);
  return std::string(name) + std::string(kSuffix);
}

void RasterDiskCache::list() {
  std::vector<std::pair<std::string, Held>> found;
  std::error_code ec;
  const auto abandoned = nowNanos() - std::chrono::duration_cast<std::chrono::nanoseconds>(kAbandoned).count();
  // Scans without the lock, so loads and stores need not wait for a slow disk. An error ends the
  // scan, and what was found so far is still counted.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (name.ends_with(kTemporary)) {
      // A younger temporary may belong to another run still writing it, so it is left alone.
      if (modifiedNanos(info) < abandoned) ::unlink(it->path().c_str());
      continue;
    }
    if (name.ends_with(kSuffix)) found.push_back({name, {static_cast<std::uint64_t>(info.st_size), modifiedNanos(info)}});
  }
  std::lock_guard lock(mutex_);
  for (const auto& [name, held] : found)
    if (!held_.count(name)) note(name, held.bytes, held.used);  // what this run wrote meanwhile is newer
  listed_ = true;
  trim();
}

// Answers from the map without touching the disk. Another run may have removed the file since, so
// load() can still miss after a true.
bool RasterDiskCache::holds(const Key& key) const {
  std::lock_guard lock(mutex_);
  return held_.count(nameOf(key)) > 0;
}

std::uint64_t RasterDiskCache::bytes() const {
  std::lock_guard lock(mutex_);
  return total_;
}

std::optional<RasterDiskCache::Entry> RasterDiskCache::load(const Key& key) {
  if (key.w <= 0 || key.h <= 0) return std::nullopt;
  const std::string name = nameOf(key);
  const std::string path = folder_ + "/" + name;
  // The limit bounds what is read into memory: 100 x 50 pixels allow 48 + 40,000 bytes.
  FileBytes file = readRegularFile(path, sizeof(Header) + mostPackedBytes(key.w, key.h));
  if (!file.bytes) {
    std::lock_guard lock(mutex_);
    if (file.tooLarge) ::unlink(path.c_str());  // longer than any entry of its size: damaged
    forget(name);  // gone: evicted by another run, or never there
    return std::nullopt;
  }
  const std::string& bytes = *file.bytes;
  Header head{};
  bool sound = bytes.size() >= sizeof head;
  if (sound) {
    std::memcpy(&head, bytes.data(), sizeof head);
    const std::string_view packed = std::string_view(bytes).substr(sizeof head);
    sound = std::memcmp(head.magic, kMagic, sizeof kMagic) == 0 && head.format == kFormat &&
            head.w == static_cast<std::uint32_t>(key.w) && head.h == static_cast<std::uint32_t>(key.h) &&
            head.document == key.document && head.packedBytes == packed.size() && head.opaque <= 1 &&
            checksumOf(head, packed) == head.checksum;
  }
  {
    std::lock_guard lock(mutex_);
    if (!sound) {
      // Damaged (a write cut short by a crash, a disk error) or not ours: made again.
      ::unlink(path.c_str());
      forget(name);
      return std::nullopt;
    }
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // used now: other runs see it too
    note(name, bytes.size(), nowNanos());
  }
  Entry entry;
  entry.opaque = head.opaque != 0;
  file.bytes->erase(0, sizeof head);  // the pixels stay where they were read
  entry.packed = std::make_shared<const std::string>(std::move(*file.bytes));
  return entry;
}

void RasterDiskCache::store(const Key& key, const std::string& packed, bool opaque) {
  if (key.w <= 0 || key.h <= 0) return;
  // Zeroed first, so that the unused field has a fixed value in the checksum, which is computed
  // last, over the finished fields.
  Header head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.format = kFormat;
  head.w = static_cast<std::uint32_t>(key.w);
  head.h = static_cast<std::uint32_t>(key.h);
  head.opaque = opaque ? 1 : 0;
  head.document = key.document;
  head.packedBytes = packed.size();
  head.checksum = checksumOf(head, packed);

  const std::string name = nameOf(key);
  std::string temporary;
  {
    std::lock_guard lock(mutex_);
    // The process id separates runs and the counter separates threads, so two stores of the same
    // key never write to one temporary.
    temporary = folder_ + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(++temporaries_) +
                std::string(kTemporary);
  }
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool written = fd >= 0 && writeAll(fd, reinterpret_cast<const char*>(&head), sizeof head) &&
                 writeAll(fd, packed.data(), packed.size());
  const int error = written ? 0 : errno;
  if (fd >= 0 && ::close(fd) != 0) written = false;
  const std::string path = folder_ + "/" + name;
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = false;
  if (!written) {
    // Without a descriptor this call created no file, and whatever bears that name is not its to
    // remove.
    if (fd >= 0) ::unlink(temporary.c_str());
    reportOnce("a picture cannot be kept in the picture cache " + folder_ + ": " +
               std::strerror(error ? error : errno) + " (pictures it lacks are drawn anew)");
    return;
  }
  std::lock_guard lock(mutex_);
  // Noted only after the rename, so holds() does not promise a file that is not yet in place.
  note(name, sizeof head + packed.size(), nowNanos());
  trim();
}

void RasterDiskCache::note(const std::string& name, std::uint64_t bytes, std::int64_t used) {
  auto [it, fresh] = held_.try_emplace(name);
  // A replaced entry's old size comes off first: going from 300 to 500 bytes adds 200 to the
  // total.
  if (!fresh) total_ -= it->second.bytes;
  it->second = {bytes, used};
  total_ += bytes;
}

// An unknown name changes nothing, so a miss on a file never noted cannot drive the total below
// zero.
void RasterDiskCache::forget(const std::string& name) {
  if (auto it = held_.find(name); it != held_.end()) {
    total_ -= it->second.bytes;
    held_.erase(it);
  }
}

void RasterDiskCache::trim() {
  // Until the listing is done the total is not known.
  if (!listed_ || total_ <= budget_) return;
  std::vector<std::pair<std::int64_t, std::string>> byUse;
  byUse.reserve(held_.size());
  // Copied out because forget() erases from held_, which must not happen while looping over it.
  for (const auto& [name, held] : held_) byUse.emplace_back(held.used, name);
  std::sort(byUse.begin(), byUse.end());
  // Down to seven eighths, so that the next few entries do not each remove one.
  const std::uint64_t goal = budget_ / 8 * 7;
  for (const auto& [used, name] : byUse) {
    // With a budget of 128 MiB the goal is 112: a total of 130 loses its oldest entries until 112
    // or less remains. An entry larger than the goal is itself removed, after all the older ones.
    if (total_ <= goal) break;
    ::unlink((folder_ + "/" + name).c_str());
    forget(name);
  }
}

}  // namespace lockroom

// The packing of rasters (raster_codec.h) and the picture cache on disk that keeps them
// (raster_disk_cache.h): exact pixels back, no trust in what is read, and a folder that stays
// within its budget and never serves a damaged entry.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/render/raster_codec.h"
#include "desktop/render/raster_disk_cache.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

using PixelAt = std::function<Uint32(int x, int y)>;

// A pixel that looks random and is the same every run.
Uint32 noise(int x, int y) {
  std::uint64_t v = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
  v ^= v >> 31;
  v *= 0xBF58476D1CE4E5B9ull;
  v ^= v >> 29;
  return static_cast<Uint32>(v);
}

// Bands of seven columns, in turn new every row, the same down the column, runs of one to six
// pixels and pixels that change along the row: every kind of stretch within one row.
Uint32 everyKind(int x, int y) {
  const int band = x / 7;
  switch (band % 4) {
    case 0: return noise(x, y);
    case 1: return 0xFF000000u | static_cast<Uint32>(band) * 0x010203u;
    case 2: return 0xFF000000u | (static_cast<Uint32>(x / (1 + y % 6)) * 0x030201u + static_cast<Uint32>(y));
    default: return 0xFF000000u | static_cast<Uint32>(x * y);
  }
}

SurfacePtr picture(int w, int h, const PixelAt& at) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat));
  if (!s) return s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 v = at(x, y);
      std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4, &v, 4);
    }
  return s;
}

std::string packedOf(int w, int h, const PixelAt& at) { return packPixels(*picture(w, h, at)); }

struct Picture {
  const char* name;
  int w, h;
  PixelAt at;
  bool packsSmall;  // to less than a tenth of its pixels' bytes
};

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = {
      {"flat", 40, 30, [](int, int) { return 0xFF336699u; }, true},
      {"gradient across, the same down each column", 96, 40,
       [](int x, int) { return 0xFF000000u | static_cast<Uint32>(x * 2) << 16 | static_cast<Uint32>(255 - x); }, true},
      {"gradient down, one colour a row", 37, 50, [](int, int y) { return 0xFF000000u | static_cast<Uint32>(y * 5) << 8; },
       true},
      {"noise", 33, 17, noise, false},
      {"clear with soft edges", 48, 48,
       [](int x, int y) {
         const int d2 = (x - 24) * (x - 24) + (y - 24) * (y - 24);
         const int alpha = d2 < 16 * 16 ? 255 : d2 < 20 * 20 ? (20 * 20 - d2) * 255 / (20 * 20 - 16 * 16) : 0;
         return alpha == 0 ? 0u : static_cast<Uint32>(alpha) << 24 | 0x00C08040u;
       },
       false},
      {"one pixel", 1, 1, [](int, int) { return 0x80FF0000u; }, false},
      {"one column", 1, 57, noise, false},
      {"one row of runs one to seven long", 57, 1,
       [](int x, int) {
         // Runs 1, 2, ..., 7, 1, 2... either side of the shortest worth telling as a run.
         int start = 0, len = 1, k = 0;
         while (start + len <= x) {
           start += len;
           len = len % 7 + 1;
           ++k;
         }
         return 0xFF000000u | static_cast<Uint32>(k) * 0x00112233u;
       },
       false},
      {"every kind of stretch, 131 wide", 131, 23, everyKind, false},
  };
  return all;
}

TEST(RasterCodec, UnpacksExactlyThePixelsPacked) {
  for (const Picture& p : pictures()) {
    SCOPED_TRACE(p.name);
    const SurfacePtr original = picture(p.w, p.h, p.at);
    ASSERT_TRUE(original);
    const std::string packed = packPixels(*original);
    const std::size_t raw = static_cast<std::size_t>(p.w) * p.h * 4;
    if (p.packsSmall) {
      EXPECT_LT(packed.size(), raw / 10);
    }
    // The cache refuses to read more than this for an entry of that size.
    EXPECT_LE(packed.size(), 2 * raw);

    const SurfacePtr back = unpackPixels(packed, p.w, p.h);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->w, p.w);
    ASSERT_EQ(back->h, p.h);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) ASSERT_EQ(pixelAt(*back, x, y), pixelAt(*original, x, y)) << x << "," << y;

    // Into rows wider than the picture, as a locked texture's can be: the pixels land, the bytes
    // past each row are left alone.
    const int pitch = p.w * 4 + 12;
    std::vector<Uint8> rows(static_cast<std::size_t>(pitch) * p.h, 0xA5);
    ASSERT_TRUE(unpackPixels(packed, p.w, p.h, rows.data(), pitch));
    for (int y = 0; y < p.h; ++y) {
      const Uint8* row = rows.data() + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < p.w; ++x) {
        Uint32 v;
        std::memcpy(&v, row + x * 4, 4);
        ASSERT_EQ(v, pixelAt(*original, x, y)) << x << "," << y;
      }
      for (int b = p.w * 4; b < pitch; ++b) ASSERT_EQ(row[b], 0xA5) << "row " << y;
    }
  }
}

TEST(RasterCodec, AnOpaquePictureUnpacksAsRgb888AndNoOtherFormatIsMade) {
  const SurfacePtr original = picture(20, 6, everyKind);
  const std::string packed = packPixels(*original);
  const SurfacePtr rgb = unpackPixels(packed, 20, 6, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->format->format, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(pixelAt(*rgb, x, y), pixelAt(*original, x, y));
  EXPECT_FALSE(unpackPixels(packed, 20, 6, SDL_PIXELFORMAT_ABGR8888));
}

// The words of a packing: a stretch's kind in the top two bits, its length below.
constexpr Uint32 kAsIs = 0u << 30, kRun = 1u << 30, kAbove = 2u << 30, kUnknown = 3u << 30;
std::string words(std::initializer_list<Uint32> ws) {
  std::string out;
  for (Uint32 w : ws) out.append(reinterpret_cast<const char*>(&w), 4);
  return out;
}

// Unpacks from and into blocks of exactly their size, so that the sanitizers see any byte read or
// written past them.
bool unpackExactly(const std::string& packed, int w, int h, int pitch) {
  auto in = std::make_unique<char[]>(packed.size());
  std::memcpy(in.get(), packed.data(), packed.size());
  const std::size_t out = w > 0 && h > 0 && pitch > 0 ? static_cast<std::size_t>(pitch) * h : 4;
  auto pixels = std::make_unique<Uint8[]>(out);
  return unpackPixels(std::string_view(in.get(), packed.size()), w, h, pixels.get(), pitch);
}

TEST(RasterCodec, RefusesWhatIsNotThePackingOfPixelsOfThatSize) {
  constexpr Uint32 a = 0xFF102030, b = 0xFF405060, c = 0x00000000;
  // 4 x 2: a run on the first row, the second the same.
  const std::string sound = words({kRun | 4, a, kAbove | 4});
  ASSERT_TRUE(unpackExactly(sound, 4, 2, 16));
  constexpr int kWide = (1 << 29) + 1;  // four bytes a pixel: a row longer than an int can count
  struct Case {
    const char* name;
    std::string packed;
    int w, h, pitch;
  };
  const Case cases[] = {
      {"nothing", "", 4, 2, 16},
      {"the second row missing", words({kRun | 4, a}), 4, 2, 16},
      {"a run longer than the row", words({kRun | 5, a, kAbove | 4}), 4, 2, 16},
      {"a run past the row's end after others", words({kAsIs | 2, a, b, kRun | 3, c, kAbove | 4}), 4, 2, 16},
      {"a stretch of no pixels", words({kRun | 0, a, kRun | 4, a, kAbove | 4}), 4, 2, 16},
      {"a stretch of an unknown kind", words({kUnknown | 4, a, kAbove | 4}), 4, 2, 16},
      {"the same as above on the first row", words({kAbove | 4, kRun | 4, a}), 4, 2, 16},
      {"fewer pixels than told", words({kRun | 4, a, kAsIs | 4, a, b}), 4, 2, 16},
      {"a run without its pixel", words({kRun | 4, a, kRun | 4}), 4, 2, 16},
      {"one byte more", sound + '\0', 4, 2, 16},
      {"a stretch more", sound + words({kAbove | 4}), 4, 2, 16},
      {"read as taller", sound, 4, 3, 16},
      {"read as shorter", sound, 4, 1, 16},
      {"read as narrower", sound, 3, 2, 12},
      {"read as wider", sound, 5, 2, 20},
      {"read as one row", sound, 8, 1, 32},
      {"no width", sound, 0, 2, 16},
      {"no height", sound, 4, 0, 16},
      {"a negative width", sound, -4, 2, 16},
      {"a negative height", sound, 4, -2, 16},
      {"rows closer than a row's pixels", sound, 4, 2, 12},
      {"a row wider than any pitch", words({kRun | kWide, a}), kWide, 1, 16},
  };
  for (const Case& k : cases) EXPECT_FALSE(unpackExactly(k.packed, k.w, k.h, k.pitch)) << k.name;

  // Cut short anywhere, a packing with every kind of stretch is refused.
  const std::string full = packedOf(20, 6, everyKind);
  ASSERT_TRUE(unpackExactly(full, 20, 6, 80));
  for (std::size_t n = 0; n < full.size(); ++n) ASSERT_FALSE(unpackExactly(full.substr(0, n), 20, 6, 80)) << n << " bytes";
}

// A folder of its own under the system's temporary one, removed with everything in it.
class RasterDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "lockroom-raster-cache-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
  }
  static std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Last modified (and so last used, to the cache) that many seconds into 2001: long ago.
  static void setUsed(const fs::path& file, int seconds) {
    const struct timespec times[2] = {{1'000'000'000 + seconds, 0}, {1'000'000'000 + seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
  }
  // The one file that `act` adds to `folder`.
  template <class Act>
  static std::string fileAddedBy(const fs::path& folder, Act&& act) {
    const auto before = filesIn(folder);
    act();
    std::vector<std::string> added;
    for (const auto& name : filesIn(folder))
      if (!before.count(name)) added.push_back(name);
    EXPECT_EQ(added.size(), 1u);
    return added.empty() ? std::string() : added.front();
  }

  fs::path dir_;
};

using Key = RasterDiskCache::Key;

std::string withByte(std::string bytes, std::size_t at, int value) {
  bytes.replace(at, 1, 1, static_cast<char>(value));
  return bytes;
}

void expectEntry(const std::optional<RasterDiskCache::Entry>& entry, const std::string& packed, bool opaque) {
  ASSERT_TRUE(entry);
  ASSERT_TRUE(entry->packed);
  EXPECT_EQ(*entry->packed, packed);
  EXPECT_EQ(entry->opaque, opaque);
}

TEST_F(RasterDiskCacheTest, AnEntryStoredLoadsBackInThisRunAndTheNext) {
  const fs::path folder = dir_ / "pictures";
  const std::string clear = packedOf(20, 6, noise), solid = packedOf(20, 6, everyKind);
  const Key clearKey{RasterDiskCache::documentKey("<svg>clear</svg>"), 20, 6};
  const Key solidKey{RasterDiskCache::documentKey("<svg>solid</svg>"), 20, 6};
  {
    auto cache = RasterDiskCache::open(folder.string());
    ASSERT_TRUE(cache);
    cache->waitForListing();
    EXPECT_FALSE(cache->holds(clearKey));
    cache->store(clearKey, clear, false);
    cache->store(solidKey, solid, true);
    EXPECT_TRUE(cache->holds(clearKey));
    EXPECT_TRUE(cache->holds(solidKey));
    expectEntry(cache->load(clearKey), clear, false);
    expectEntry(cache->load(solidKey), solid, true);
  }
  // Renamed into place: no temporary is left beside the two entries.
  const auto files = filesIn(folder);
  ASSERT_EQ(files.size(), 2u);
  std::uintmax_t onDisk = 0;
  for (const auto& name : files) {
    EXPECT_TRUE(name.ends_with(".px")) << name;
    onDisk += fs::file_size(folder / name);
  }

  auto next = RasterDiskCache::open(folder.string());
  ASSERT_TRUE(next);
  next->waitForListing();
  EXPECT_TRUE(next->holds(clearKey));
  EXPECT_TRUE(next->holds(solidKey));
  EXPECT_EQ(next->bytes(), onDisk);
  expectEntry(next->load(clearKey), clear, false);
  expectEntry(next->load(solidKey), solid, true);

  const Key misses[] = {
      {clearKey.document, 20, 7},
      {clearKey.document, 21, 6},
      {clearKey.document, 6, 20},
      {RasterDiskCache::documentKey("<svg>clear</svg> "), 20, 6},
  };
  for (const Key& k : misses) {
    EXPECT_FALSE(next->holds(k)) << k.w << "x" << k.h;
    EXPECT_FALSE(next->load(k)) << k.w << "x" << k.h;
  }
  EXPECT_EQ(filesIn(folder), files);
}

TEST(RasterDiskCacheKey, DocumentsOfOtherBytesHaveOtherKeys) {
  std::string longer(1000, 'x');
  std::string lastChanged = longer, firstChanged = longer;
  lastChanged.back() = 'y';
  firstChanged.front() = 'y';
  const std::string documents[] = {"",         std::string(1, '\0'), std::string(2, '\0'), "a",          std::string("a\0", 2),
                                   "b",        "ab",                 "ba",                 "12345678",   "123456789",
                                   "<svg/>",   "<svg/>\n",           longer,               lastChanged,  firstChanged};
  std::set<std::uint64_t> keys;
  for (const std::string& d : documents) {
    EXPECT_EQ(RasterDiskCache::documentKey(d), RasterDiskCache::documentKey(std::string(d))) << d;
    keys.insert(RasterDiskCache::documentKey(d));
  }
  EXPECT_EQ(keys.size(), std::size(documents));
}

TEST_F(RasterDiskCacheTest, ADamagedEntryIsAMissAndIsRemoved) {
  // A clear picture's entry, and sound ones of the same pixels at another size and of another
  // document, to be copied over it.
  const std::string packed = packedOf(6, 4, noise);
  const std::uint64_t document = RasterDiskCache::documentKey("<svg>a</svg>");
  const Key victim{document, 6, 4}, otherSize{document, 4, 6};
  const Key otherDocument{RasterDiskCache::documentKey("<svg>b</svg>"), 6, 4};
  using Damage = std::function<std::string(std::string entry, const std::string& ofOtherSize, const std::string& ofOtherDocument)>;
  struct Case {
    const char* name;
    Damage damage;
  };
  // The header is 48 bytes: the magic, the format, w, h, the opaque word..., the checksum last.
  const Case cases[] = {
      {"a pixel's byte flipped", [](std::string e, auto&, auto&) { return withByte(e, e.size() - 1, e.back() ^ 0x01); }},
      {"a byte of the checksum flipped", [](std::string e, auto&, auto&) { return withByte(e, 47, e.at(47) ^ 0x40); }},
      {"cut short by a byte", [](std::string e, auto&, auto&) { e.pop_back(); return e; }},
      {"cut inside its header", [](std::string e, auto&, auto&) { return e.substr(0, 20); }},
      {"empty", [](std::string, auto&, auto&) { return std::string(); }},
      {"a byte more", [](std::string e, auto&, auto&) { return e + 'x'; }},
      {"longer than any packing of its size", [](std::string e, auto&, auto&) { return e + std::string(8 * 6 * 4, 'x'); }},
      {"another magic", [](std::string e, auto&, auto&) { return withByte(e, 0, 'X'); }},
      {"another format", [](std::string e, auto&, auto&) { return withByte(e, 4, e.at(4) ^ 0x02); }},
      {"the clear picture's opaque word set", [](std::string e, auto&, auto&) { return withByte(e, 16, 1); }},
      {"the entry of another size", [](std::string, const std::string& o, auto&) { return o; }},
      {"the entry of another document", [](std::string, auto&, const std::string& o) { return o; }},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const fs::path folder = dir_ / std::to_string(n++);
    auto cache = RasterDiskCache::open(folder.string());
    ASSERT_TRUE(cache);
    cache->waitForListing();
    const std::string victimFile = fileAddedBy(folder, [&] { cache->store(victim, packed, false); });
    const std::string otherSizeFile = fileAddedBy(folder, [&] { cache->store(otherSize, packed, false); });
    const std::string otherDocumentFile = fileAddedBy(folder, [&] { cache->store(otherDocument, packed, false); });
    writeAll(folder / victimFile, k.damage(readAll(folder / victimFile), readAll(folder / otherSizeFile),
                                           readAll(folder / otherDocumentFile)));

    EXPECT_FALSE(cache->load(victim));
    EXPECT_FALSE(fs::exists(folder / victimFile));
    EXPECT_FALSE(cache->holds(victim));
    // The others are sound, and what the cache counts is what is left.
    expectEntry(cache->load(otherSize), packed, false);
    expectEntry(cache->load(otherDocument), packed, false);
    EXPECT_EQ(cache->bytes(), fs::file_size(folder / otherSizeFile) + fs::file_size(folder / otherDocumentFile));
  }
}

TEST_F(RasterDiskCacheTest, TheListingRemovesTemporariesOfAbandonedWritesAndKeepsTheRest) {
  const fs::path folder = dir_ / "pictures";
  const Key key{RasterDiskCache::documentKey("<svg/>"), 8, 8};
  std::string entry;
  {
    auto cache = RasterDiskCache::open(folder.string());
    ASSERT_TRUE(cache);
    cache->waitForListing();
    entry = fileAddedBy(folder, [&] { cache->store(key, packedOf(8, 8, everyKind), true); });
  }
  const std::string abandoned = "." + entry + ".4242.1.tmp", writing = "." + entry + ".4243.1.tmp";
  writeAll(folder / abandoned, "half an entr");
  writeAll(folder / writing, "half an entr");  // modified now: another run is writing it
  fs::create_directory(folder / "old.tmp");    // not a file: not the cache's
  for (const std::string& name : {abandoned, entry, std::string("old.tmp")}) setUsed(folder / name, 0);

  auto cache = RasterDiskCache::open(folder.string());
  ASSERT_TRUE(cache);
  cache->waitForListing();
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{entry, writing, "old.tmp"}));
  // An entry unused as long is kept, and counted: the budget decides.
  EXPECT_TRUE(cache->holds(key));
  EXPECT_EQ(cache->bytes(), fs::file_size(folder / entry));
}

TEST_F(RasterDiskCacheTest, BeyondItsBudgetTheEntriesUsedLongestAgoGo) {
  const fs::path folder = dir_ / "pictures";
  const std::string packed = packedOf(8, 8, everyKind);
  auto keyOf = [](const char* document) { return Key{RasterDiskCache::documentKey(document), 8, 8}; };
  const Key a = keyOf("a"), b = keyOf("b"), c = keyOf("c"), d = keyOf("d"), e = keyOf("e"), x = keyOf("x");
  std::string fileA, fileB, fileC, fileX;
  {
    auto cache = RasterDiskCache::open(folder.string());
    ASSERT_TRUE(cache);
    cache->waitForListing();
    fileA = fileAddedBy(folder, [&] { cache->store(a, packed, true); });
    fileB = fileAddedBy(folder, [&] { cache->store(b, packed, true); });
    fileC = fileAddedBy(folder, [&] { cache->store(c, packed, true); });
    fileX = fileAddedBy(folder, [&] { cache->store(x, packed, true); });
  }
  // Used in the order x, a, b, c, long ago.
  setUsed(folder / fileX, 0);
  setUsed(folder / fileA, 1);
  setUsed(folder / fileB, 2);
  setUsed(folder / fileC, 3);
  const std::uint64_t entryBytes = fs::file_size(folder / fileA);
  // Room for three entries and most of a fourth.
  const std::uint64_t budget = 3 * entryBytes + entryBytes * 3 / 4;

  {
    // Four entries are over the budget: the listing removes the one used longest ago.
    auto cache = RasterDiskCache::open(folder.string(), budget);
    ASSERT_TRUE(cache);
    cache->waitForListing();
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{fileA, fileB, fileC}));
    EXPECT_FALSE(cache->holds(x));
    EXPECT_EQ(cache->bytes(), 3 * entryBytes);
    // Read now, a is the newest: a fourth entry pushes out b.
    expectEntry(cache->load(a), packed, true);
    const std::string fileD = fileAddedBy(folder, [&] { cache->store(d, packed, false); });
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{fileA, fileC, fileD}));
    EXPECT_FALSE(cache->holds(b));
    EXPECT_TRUE(cache->holds(a));
  }
  // The next run knows a was read: it is c that goes.
  auto cache = RasterDiskCache::open(folder.string(), budget);
  ASSERT_TRUE(cache);
  cache->waitForListing();
  const auto before = filesIn(folder);
  cache->store(e, packed, false);
  const auto after = filesIn(folder);
  EXPECT_TRUE(after.count(fileA));
  EXPECT_FALSE(after.count(fileC));
  EXPECT_EQ(after.size(), 3u);
  EXPECT_TRUE(cache->holds(e));
  EXPECT_FALSE(cache->holds(c));
  expectEntry(cache->load(a), packed, true);
}

TEST_F(RasterDiskCacheTest, AFolderThatCannotBeUsedGivesNoCacheAndIsReported) {
  writeAll(dir_ / "file", "not a folder");
  struct Case {
    const char* name;
    std::string folder;
    bool reported;
  };
  const Case cases[] = {
      {"a file in its place", (dir_ / "file").string(), true},
      {"a file above it", (dir_ / "file" / "pictures").string(), true},
      {"none asked for", "", false},
  };
  for (const Case& k : cases) {
    testing::internal::CaptureStderr();
    const auto cache = RasterDiskCache::open(k.folder);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(cache) << k.name;
    if (k.reported)
      EXPECT_NE(report.find(k.folder), std::string::npos) << k.name << ": " << report;
    else
      EXPECT_EQ(report, "") << k.name;
  }
  EXPECT_EQ(readAll(dir_ / "file"), "not a folder");
}

TEST_F(RasterDiskCacheTest, TheFoldersItMakesAreForItsOwnerOnly) {
  const fs::path folder = dir_ / "cache" / "lockroom" / "pictures";
  auto cache = RasterDiskCache::open(folder.string());
  ASSERT_TRUE(cache);
  cache->waitForListing();
  for (const fs::path& made : {dir_ / "cache", dir_ / "cache" / "lockroom", folder}) {
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
  }
}

TEST_F(RasterDiskCacheTest, AWriteThatFailsIsReportedAndTheEntryIsNotHeld) {
  const fs::path folder = dir_ / "pictures";
  auto cache = RasterDiskCache::open(folder.string());
  ASSERT_TRUE(cache);
  cache->waitForListing();
  fs::remove_all(folder);  // another program cleaned the cache folder away
  const Key key{RasterDiskCache::documentKey("<svg/>"), 8, 8};
  testing::internal::CaptureStderr();
  cache->store(key, packedOf(8, 8, everyKind), true);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find(folder.string()), std::string::npos) << report;
  EXPECT_FALSE(cache->holds(key));
  EXPECT_FALSE(cache->load(key));
  EXPECT_EQ(cache->bytes(), 0u);
}

}  // namespace
}  // namespace lockroom::test

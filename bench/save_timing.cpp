// One save of the game against its floor: a saved level record (taken from the data folder a
// headless run left) is saved again and again through the game's own store, each time followed
// by its bytes (every key and JSON value) written to a file of their own and fsynced.
// Prints the median and the 99th percentile of each, in milliseconds.
//
//   bench_save DATA_DIR STORE [COUNT]

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "platform/store/stored_value.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void printFigures(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  std::printf("%s median-ms=%.3f p99-ms=%.3f\n", what, median, p99);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lockroom;
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_save DATA_DIR STORE [COUNT]\n");
    return 2;
  }
  const std::string dataDir = argv[1];
  const std::string name = argv[2];
  const int count = argc > 3 ? std::max(1, std::atoi(argv[3])) : 200;

  SqliteStoreProvider provider(dataDir);
  LocalStore& store = provider.open(name);
  if (!store.hasRecord()) {
    std::fprintf(stderr, "bench_save: no record %s in %s\n", name.c_str(), dataDir.c_str());
    return 1;
  }
  std::string bytes;
  for (const std::string& key : store.keys()) bytes += key + encodeStoredValue(*store.get(key));
  const std::string file = (std::filesystem::path(dataDir) / "same-bytes.bin").string();
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::perror("bench_save: same-bytes.bin");
    return 1;
  }

  // Taken turn about, so that both meet the same state of the disk.
  const std::string first = store.keys().front();
  const StoreValue kept = *store.get(first);
  std::vector<double> game, floor;
  for (int i = 0; i < count; ++i) {
    store.set(first, i % 2 ? kept : StoreValue(i));  // a save that changes something
    auto t = Clock::now();
    if (!store.flush()) {
      std::fprintf(stderr, "bench_save: the save failed\n");
      return 1;
    }
    game.push_back(msSince(t));

    t = Clock::now();
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      std::perror("bench_save: write");
      return 1;
    }
    floor.push_back(msSince(t));
  }
  store.set(first, kept);
  store.flush();
  ::close(fd);
  std::filesystem::remove(file);

  std::printf("record bytes=%zu saves=%d\n", bytes.size(), count);
  printFigures("game", game);
  printFigures("floor", floor);
  return 0;
}

#pragma once

// SVG pictures rasterised on a few worker threads: guesses at what will be drawn next, and
// pictures drawn now from a stand-in, which go before every guess. The renderer asks for
// pictures on its own thread and takes the finished ones there, packed (raster_codec.h: a
// fifteenth of their pixels' size, so that many views' pictures can wait in memory); it unpacks
// them into textures itself (textures belong to the thread of the renderer). With a picture
// cache on disk, a worker reads a picture from it rather than rasterise it, and keeps there
// every picture it rasterised. A guess may leave its document for the worker
// to read, so that a new view's hundreds of files are not read on the renderer's thread. Workers
// start when there is work and stay, one fewer than the cores, below the renderer's thread in
// priority.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/render/raster_disk_cache.h"
#include "desktop/render/sdl_handles.h"
#include "platform/assets/asset_source.h"

namespace lockroom {

class PicturePrefetch {
 public:
  struct Job {
    std::string file;
    int w = 0, h = 0;
    std::shared_ptr<const std::string> document;  // the SVG text; null: read from `source`
    AssetSourcePtr source;
    std::shared_ptr<RasterDiskCache> disk;  // where made pictures are kept, if anywhere
    // Only to be kept on disk, for a view further off than memory holds: not given back (only
    // its document, when the worker read it), and not made at all when the disk has it.
    bool diskOnly = false;
  };
  struct Done {
    std::string file;
    int w = 0, h = 0;
    std::shared_ptr<const std::string> packed;  // its pixels (raster_codec.h); null when it cannot be drawn: then why
    std::string error;
    bool needed = false;  // asked for by need()
    bool opaque = false;  // every pixel of the surface is
    std::shared_ptr<const std::string> document;  // when the worker read it, for the asker to keep
  };

  // `neededDone` is called on the worker's thread each time a picture asked for by need() is done.
  // At most `workers` threads rasterise side by side.
  explicit PicturePrefetch(std::function<void()> neededDone = {}, std::size_t workers = 1);
  ~PicturePrefetch();  // waits for the pictures under way
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Replaces the guesses still waiting with these, first first; those under way go on.
  void request(std::vector<Job> jobs);
  // A picture wanted now: made before any guess, in the order asked, and never replaced.
  void need(Job job);
  // The pictures finished since the last take.
  std::vector<Done> take();
  // A picture needed now: if it is under way, it once done; if it waits, it is dropped from the
  // queue (the caller makes it) and nullopt is returned, as when it was never asked for.
  std::optional<Done> claim(const std::string& file, int w, int h);
  // The same without waiting: drops it from the queue if it waits there, and gives it if a worker
  // has made it (without pixels if it could not); nullopt otherwise, also while a worker has it
  // under way: the caller makes it then rather than wait on a thread below its priority.
  std::optional<Done> takeMade(const std::string& file, int w, int h);
  // Waits until nothing waits or is under way.
  void waitIdle();
  // Waits until no picture asked for by need() waits or is under way.
  void waitNeeded();

 private:
  void work();
  void startWorkers();  // under the lock
  // Under the lock: drops a picture from the queues; takes it from those finished.
  void dropWaiting(const std::string& file, int w, int h);
  std::optional<Done> takeFinished(const std::string& file, int w, int h);
  Done make(const Job& job, bool needed);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> neededDone_;
  const std::size_t mostWorkers_;
  std::deque<Job> needed_, queue_;  // needed first, then the guesses
  std::vector<const Job*> busy_;  // under way, each held by its worker
  std::size_t neededBusy_ = 0;    // of those, asked for by need()
  std::vector<Done> finished_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace lockroom

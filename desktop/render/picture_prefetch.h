#pragma once

// SVG pictures rasterised on a few worker threads ahead of need. The renderer asks for pictures
// on its own thread and takes the finished surfaces there; it makes the textures itself
// (textures belong to the thread of the renderer). Workers start when there is work and stay.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/render/sdl_handles.h"

namespace lockroom {

class PicturePrefetch {
 public:
  struct Job {
    std::string file;
    int w = 0, h = 0;
    std::shared_ptr<const std::string> document;  // the SVG text
  };
  struct Done {
    std::string file;
    int w = 0, h = 0;
    SurfacePtr surface;  // null when the picture cannot be drawn (the renderer reports it)
  };

  // Threads that rasterise side by side at most.
  static constexpr std::size_t kWorkers = 3;

  PicturePrefetch() = default;
  ~PicturePrefetch();  // waits for the pictures under way
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Replaces the pictures still waiting with these, first first; those under way go on.
  void request(std::vector<Job> jobs);
  // The pictures finished since the last take.
  std::vector<Done> take();
  // A picture needed now: if it is under way its surface once done; if it waits, it is dropped
  // from the queue (the caller makes it) and nullopt is returned, as when it was never asked for.
  std::optional<SurfacePtr> claim(const std::string& file, int w, int h);
  // Waits until nothing waits or is under way.
  void waitIdle();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::vector<const Job*> busy_;  // under way, each held by its worker
  std::vector<Done> finished_;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace lockroom

#include "desktop/render/picture_prefetch.h"

#include <algorithm>
#include <utility>

#include "desktop/render/svg_raster.h"

namespace lockroom {

PicturePrefetch::~PicturePrefetch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

void PicturePrefetch::request(std::vector<Job> jobs) {
  {
    std::lock_guard lock(mutex_);
    queue_.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    while (workers_.size() < std::min(queue_.size(), kWorkers)) workers_.emplace_back([this] { work(); });
  }
  wake_.notify_all();
}

std::vector<PicturePrefetch::Done> PicturePrefetch::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

std::optional<SurfacePtr> PicturePrefetch::claim(const std::string& file, int w, int h) {
  auto same = [&](const std::string& f, int fw, int fh) { return f == file && fw == w && fh == h; };
  std::unique_lock lock(mutex_);
  std::erase_if(queue_, [&](const Job& j) { return same(j.file, j.w, j.h); });
  done_.wait(lock, [&] {
    return std::none_of(busy_.begin(), busy_.end(), [&](const Job* j) { return same(j->file, j->w, j->h); });
  });
  auto it = std::find_if(finished_.begin(), finished_.end(), [&](const Done& d) { return same(d.file, d.w, d.h); });
  if (it == finished_.end()) return std::nullopt;
  SurfacePtr surface = std::move(it->surface);
  finished_.erase(it);
  return surface;
}

void PicturePrefetch::waitIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return queue_.empty() && busy_.empty(); });
}

void PicturePrefetch::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_.push_back(&job);
    lock.unlock();
    std::string error;
    SurfacePtr surface = rasteriseSvg(*job.document, job.w, job.h, error);
    lock.lock();
    finished_.push_back(Done{job.file, job.w, job.h, std::move(surface)});
    std::erase(busy_, &job);
    done_.notify_all();
  }
}

}  // namespace lockroom

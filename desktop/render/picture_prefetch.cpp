/*
 * Makes pictures on worker threads that share two queues, a busy list and a finished list under
 * one mutex. request() and need() queue jobs, start threads and signal wake_; work() takes a job,
 * makes it with the lock released, files the result and signals done_, on which claim() and the
 * two wait methods sleep. Results stay in the finished list until take(), takeMade() or claim()
 * moves them out.
 */
#include "desktop/render/picture_prefetch.h"

#include <algorithm>
#include <utility>

#include "desktop/render/cpu_share.h"
#include "desktop/render/display_list.h"
#include "desktop/render/raster_codec.h"
#include "desktop/render/svg_raster.h"

namespace lockroom {

namespace {

// Whether a job or a finished picture, by its file and size, is the picture of `file` at w x h.
auto pictureOf(const std::string& file, int w, int h) {
  // Holds `file` by reference, so the predicate must not outlive the caller's string.
  return [&file, w, h](const std::string& f, int fw, int fh) { return f == file && fw == w && fh == h; };
}

}  // namespace

// At least one worker is allowed: with none, queued jobs would never run and waitIdle() would
// never return.
PicturePrefetch::PicturePrefetch(std::function<void()> neededDone, std::size_t workers)
    : neededDone_(std::move(neededDone)), mostWorkers_(std::max<std::size_t>(workers, 1)) {}

PicturePrefetch::~PicturePrefetch() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    needed_.clear();
    queue_.clear();
  }
  wake_.notify_all();
  // Joined with the mutex released, since a worker must lock it again to finish its job and see
  // stop_.
  for (auto& w : workers_) w.join();
}

void PicturePrefetch::request(std::vector<Job> jobs) {
  {
    std::lock_guard lock(mutex_);
    queue_.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    startWorkers();
  }
  wake_.notify_all();
}

void PicturePrefetch::need(Job job) {
  {
    std::lock_guard lock(mutex_);
    needed_.push_back(std::move(job));
    startWorkers();
  }
  wake_.notify_all();
}

// Grows the pool to the number of waiting jobs, up to the limit: 5 waiting with a limit of 3 gives
// 3 threads, 2 waiting give 2.
void PicturePrefetch::startWorkers() {
  while (workers_.size() < std::min(needed_.size() + queue_.size(), mostWorkers_)) workers_.emplace_back([this] { work(); });
}

std::vector<PicturePrefetch::Done> PicturePrefetch::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void PicturePrefetch::dropWaiting(const std::string& file, int w, int h) {
  const auto same = pictureOf(file, w, h);
  std::erase_if(needed_, [&](const Job& j) { return same(j.file, j.w, j.h); });
  std::erase_if(queue_, [&](const Job& j) { return same(j.file, j.w, j.h); });
}

std::optional<PicturePrefetch::Done> PicturePrefetch::takeFinished(const std::string& file, int w, int h) {
  const auto same = pictureOf(file, w, h);
  auto it = std::find_if(finished_.begin(), finished_.end(), [&](const Done& d) { return same(d.file, d.w, d.h); });
  if (it == finished_.end()) return std::nullopt;
  Done done = std::move(*it);
  finished_.erase(it);
  return done;
}

std::optional<PicturePrefetch::Done> PicturePrefetch::takeMade(const std::string& file, int w, int h) {
  std::lock_guard lock(mutex_);
  dropWaiting(file, w, h);
  return takeFinished(file, w, h);
}

std::optional<PicturePrefetch::Done> PicturePrefetch::claim(const std::string& file, int w, int h) {
  const auto same = pictureOf(file, w, h);
  std::unique_lock lock(mutex_);
  dropWaiting(file, w, h);
  // The result is filed before the job leaves busy_, so once this wait ends takeFinished() can
  // find it.
  done_.wait(lock, [&] {
    return std::none_of(busy_.begin(), busy_.end(), [&](const Job* j) { return same(j->file, j->w, j->h); });
  });
  return takeFinished(file, w, h);
}

void PicturePrefetch::waitIdle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return needed_.empty() && queue_.empty() && busy_.empty(); });
}

void PicturePrefetch::waitNeeded() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return needed_.empty() && neededBusy_ == 0; });
}

PicturePrefetch::Done PicturePrefetch::make(const Job& job, bool needed) {
  Done done;
  done.file = job.file;
  done.w = job.w;
  done.h = job.h;
  done.needed = needed;
  std::shared_ptr<const std::string> document = job.document;
  if (!document && job.source) {
    AssetBytes bytes = job.source->read(job.file);
    done.error = std::move(bytes.error);
    if (done.error.empty()) done.document = document = std::make_shared<const std::string>(std::move(bytes.bytes));
  }
  if (!document) {
    if (done.error.empty()) done.error = "no document";
    return done;
  }
  // The key comes from the document's text, not its file name, so an edited picture does not match
  // its old raster. Without a disk the 0 is never looked up.
  const RasterDiskCache::Key key{job.disk ? RasterDiskCache::documentKey(*document) : 0, job.w, job.h};
  if (job.disk && job.diskOnly && job.disk->holds(key)) return done;
  if (auto kept = job.disk ? job.disk->load(key) : std::nullopt) {
    done.packed = std::move(kept->packed);
    done.opaque = kept->opaque;
    return done;
  }
  const SurfacePtr surface = rasteriseSvg(*document, job.w, job.h, done.error);
  if (!surface) return done;
  done.opaque = everyPixelOpaque(*surface);
  auto packed = std::make_shared<const std::string>(packPixels(*surface));
  if (job.disk) job.disk->store(key, *packed, done.opaque);
  done.packed = std::move(packed);
  return done;
}

void PicturePrefetch::work() {
  yieldToTheDrawingThread();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !needed_.empty() || !queue_.empty(); });
    if (stop_) return;
    const bool needed = !needed_.empty();
    auto& from = needed ? needed_ : queue_;
    // Moved into a local whose address stays valid while the lock is released, because busy_
    // points to it.
    const Job job = std::move(from.front());
    from.pop_front();
    busy_.push_back(&job);
    neededBusy_ += needed;
    lock.unlock();
    Done done = make(job, needed);
    lock.lock();
    // A picture made for the disk alone is not given back; the document read for it is.
    if (!job.diskOnly || done.document) {
      if (job.diskOnly) done.packed.reset();
      finished_.push_back(std::move(done));
    }
    if (needed && neededDone_) {
      // Told before it counts as done, so that whoever waits for it finds the news given.
      lock.unlock();
      // Called unlocked, so it may call take(). It must not call waitNeeded(), waitIdle() or
      // claim() for this picture: the job stays busy until the call returns, so they would wait
      // forever.
      neededDone_();
      lock.lock();
    }
    // Removed by address, so another worker's job for the same picture and size stays listed.
    std::erase(busy_, &job);
    neededBusy_ -= needed;
    done_.notify_all();
  }
}

}  // namespace lockroom

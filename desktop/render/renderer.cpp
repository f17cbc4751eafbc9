#include "desktop/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cctype>
#include <cmath>
#include <span>
#include <sstream>
#include <vector>

#include <SDL_image.h>

#include "desktop/render/cpu_share.h"
#include "desktop/render/raster_codec.h"
#include "desktop/render/svg_raster.h"
#include "platform/runtime/report.h"

namespace lockroom {

namespace {

// A picture larger than this on either side is not rasterised.
constexpr int kMaxRasterSide = 8192;
// Threads that rasterise the pictures a frame needs at once, at most.
constexpr std::size_t kRasterThreads = 4;
// How deep prefetching looks into symbols that are not on stage yet.
constexpr int kPrefetchDepth = 4;
constexpr std::size_t kMaxPrefetchPlacements = 20000;
// How deep the disk's fill looks into symbols: as deep as a game nests them.
constexpr int kDiskFillDepth = 16;

// An absent clip means unbounded, so `b` is the result. Rectangles that do not meet give an empty
// rectangle, not nullopt, which would lift the clip altogether.
std::optional<SDL_Rect> intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out;
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{b.x, b.y, 0, 0};
  return out;
}

bool emptyRect(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect grow(const SDL_Rect& r, int dx, int dy) { return {r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}; }

// An empty rectangle adds nothing, so a union can start from SDL_Rect{} without being pulled
// towards 0,0.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (emptyRect(a)) return b;
  if (emptyRect(b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

std::uint64_t areaOf(const SDL_Rect& r) { return emptyRect(r) ? 0 : static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h); }

// Clamps before scaling, so an alpha outside 0..1 cannot wrap around in the byte; 0.5 gives 127.5,
// rounded to 128.
Uint8 alphaByte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }

// Goes by the last four characters in either case, so "a.PNG" counts. The cast to unsigned char is
// needed because std::tolower is undefined for negative values.
bool isPng(std::string_view file) {
  if (file.size() < 4) return false;
  std::string ext(file.substr(file.size() - 4));
  for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".png";
}

double millisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

namespace {

// Halves round up on both sides of zero: 2.5 gives 3 and -0.5 gives 0. NaN and values too large
// for an int are dealt with first, because converting them would be undefined.
int pixelEdge(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLimit = kMaxPixelEdge;
  return static_cast<int>(std::floor(std::clamp(v + 0.5, -kLimit, kLimit)));
}

}  // namespace

// Rounds the edges, not the size, so boxes that touch in stage units still touch in pixels. A box
// from 0.4 to 1.6 covers pixels 0 to 2, and a neighbour starting at 1.6 starts at pixel 2, leaving
// neither gap nor overlap.
SDL_Rect pixelRect(const Rect& r) {
  const int x0 = pixelEdge(r.x);
  const int y0 = pixelEdge(r.y);
  const int x1 = pixelEdge(r.x + r.w);
  const int y1 = pixelEdge(r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::ostream& operator<<(std::ostream& out, const RenderStats& s) {
  return out << "presents=" << s.presents << " unchanged=" << s.unchanged << " copies=" << s.copies
             << " pixels-drawn=" << s.pixelsDrawn << " last-frame-ms=" << s.lastFrameMs
             << " worst-frame-ms=" << s.worstFrameMs << " cache-kib=" << s.cacheBytes / 1024
             << " prefetched=" << s.prefetched << " stand-in-frames=" << s.standInFrames
             << " longest-stand-in-ms=" << s.longestStandInMs << " from-disk=" << s.fromDisk;
}

std::size_t Renderer::pictureBudgetFor(int w, int h, std::uint64_t deviceBytes) {
  constexpr std::uint64_t kScreens = 20;
  std::uint64_t budget = kScreens * 4 * static_cast<std::uint64_t>(std::max(w, 1)) * static_cast<std::uint64_t>(std::max(h, 1));
  budget = std::min<std::uint64_t>(budget, kPictureBudget);
  if (deviceBytes > 0) budget = std::min(budget, deviceBytes / 128);
  return static_cast<std::size_t>(budget);
}

void Renderer::setDeviceMemory(std::uint64_t bytes) {
  deviceBytes_ = bytes;
  budgetFor_ = {0, 0};  // fitted again at the next frame
}

void Renderer::fitBudgetTo(int w, int h) {
  if (budgetFor_ == std::pair{w, h} || w <= 0 || h <= 0) return;
  budgetFor_ = {w, h};
  const std::size_t budget = pictureBudgetFor(w, h, deviceBytes_);
  const std::size_t ahead = aheadBudgetOf(budget);
  pictures_.setBudget(budget - ahead);
  ahead_.setBudget(ahead);
}

std::size_t Renderer::Raster::bytes() const {
  const std::size_t pixels = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
  return ((surface ? 4 : 0) + (texture ? 4 : 0)) * pixels + (packed ? packed->size() : 0);
}

Renderer::Renderer(SDL_Renderer* renderer, const ClipLibrary& library, OutputKeeps keeps)
    : renderer_(renderer),
      keeps_(keeps),
      library_(library),
      text_(library) {
  SDL_AddEventWatch(&Renderer::watchEvents, this);
  pictures_.onEvict([this](const PictureKey& key, Raster& r) { evicted(key, r, true); });
  ahead_.onEvict([this](const PictureKey& key, Raster& r) { evicted(key, r, false); });
}

void Renderer::evicted(const PictureKey& key, Raster& r, bool seen) {
  if (r.texture && drawnFromStandIn(r.w, r.h)) {
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(r.texture.get(), &format, &access, nullptr, nullptr);
    if (access == (keeps_ == OutputKeeps::Pixels ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC)) {
      if (spares_.size() >= kSpareTextures) spares_.erase(spares_.begin());
      spares_.push_back({std::move(r.texture), r.w, r.h, format});
    }
  }
  if (!seen || !r.packed || ahead_.peek(key) || !ahead_.makeRoom(r.packed->size())) return;
  Raster waiting;
  waiting.w = r.w;
  waiting.h = r.h;
  waiting.opaque = r.opaque;
  waiting.packed = std::move(r.packed);
  waiting.id = r.id;  // the same pixels
  ahead_.put(key, std::move(waiting));
}

std::size_t Renderer::cachedBytes() const {
  std::size_t bytes = pictures_.bytes() + ahead_.bytes() + texts_.bytes();
  for (const auto& s : spares_) bytes += 4 * static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h);
  return bytes;
}

Renderer::~Renderer() { SDL_DelEventWatch(&Renderer::watchEvents, this); }

int Renderer::watchEvents(void* self, SDL_Event* e) {
  auto* r = static_cast<Renderer*>(self);
  const int window = e->type == SDL_WINDOWEVENT ? e->window.event : static_cast<int>(SDL_WINDOWEVENT_NONE);
  // A phone back from the background draws on a new surface and sends no exposure: like a
  // window shown or restored, its output holds nothing of the kept frame.
  if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_APP_DIDENTERFOREGROUND ||
      window == SDL_WINDOWEVENT_RESTORED || window == SDL_WINDOWEVENT_SHOWN)
    r->targetsLost_ = true;
  if (e->type == SDL_RENDER_DEVICE_RESET) r->texturesLost_ = true;
  if (window == SDL_WINDOWEVENT_EXPOSED) r->exposed_ = true;
  return 0;
}

void Renderer::recoverFromResets() {
  // The kept frame (and after a device reset every texture) is gone: everything is made anew.
  if (texturesLost_.exchange(false)) {
    pictures_.clear();
    ahead_.clear();
    texts_.clear();
    glows_.clear();
    spares_.clear();
    frame_.reset();
    targetsLost_ = true;
  }
  if (targetsLost_.exchange(false)) frameKept_ = false;
}

// --- drawings and frames ---

void Renderer::beginFrame(double scaleX, double scaleY) { beginFrame(Transform{scaleX, scaleY, 0, 0}); }

void Renderer::beginFrame(const Transform& stageToOutput) {
  frameStart_ = std::chrono::steady_clock::now();
  ++drawNumber_;
  scaleX_ = stageToOutput.sx;
  scaleY_ = stageToOutput.sy;
  originX_ = stageToOutput.tx;
  originY_ = stageToOutput.ty;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  output_ = {0, 0, w, h};
  fitBudgetTo(w, h);
  clip_.reset();
  ops_.clear();
  opRasters_.clear();
  collecting_ = true;
  standInInFrame_ = false;
  resizedInFrame_ = false;
  recoverFromResets();
  arrived_ = false;  // what came so far is taken now
  takePrefetched();
}

void Renderer::add(const Clip& root) {
  // Kept by address until finishDrawing(), so the tree must live that long. If several roots are
  // added to a frame, endFrame() prefetches for the last one.
  root_ = &root;
  clip_.reset();
  collect(root, Transform{scaleX_, scaleY_, originX_, originY_}, 1.0);
  clip_.reset();
}

void Renderer::draw(const Clip& root, double scaleX, double scaleY) {
  beginFrame(scaleX, scaleY);
  add(root);
  collecting_ = false;
  rasteriseMissing();
  markOpaque();
  paint(ops_, opRasters_, std::nullopt);
  frameKept_ = false;  // the kept frame no longer matches the last list
  finishDrawing(true);
}

bool Renderer::endFrame(Color background) {
  collecting_ = false;
  rasteriseMissing();
  markOpaque();
  const bool kept = frameStoreReady(output_.w, output_.h);
  std::vector<SDL_Rect> regions;
  if (!kept || !frameKept_)
    regions = {output_};
  else
    regions = damage(lastOps_, ops_, output_);
  // A frame texture holds the still layers, repainted where they changed; the live ones are drawn
  // over it as it is shown.
  std::vector<SDL_Rect> repaint = regions;
  std::span<const DrawOp> still = ops_;
  std::span<Raster* const> stillRasters = opRasters_;
  liveOps_.clear();
  liveRasters_.clear();
  if (frame_) {
    repaint = splitLayers(regions.empty());
    still = stillOps_;
    stillRasters = stillRasters_;
  }
  liveDraw_ = drawNumber_;
  const auto paintStill = [&] {
    if (repaint.empty()) return;
    if (frame_) SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r(), background.g(), background.b(), 255);
    for (const auto& region : repaint) {
      SDL_RenderSetClipRect(renderer_, &region);
      SDL_RenderFillRect(renderer_, &region);
      stats_.pixelsDrawn += areaOf(region);
      paint(still, stillRasters, region);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
  };
  if (regions.empty()) {
    // Nothing visible changed, though what was drawn live may have gone into the texture.
    paintStill();
    // A window shown again needs its picture again.
    const bool show = exposed_.exchange(false) && kept;
    changed_.clear();
    if (show) showFrame();
    ++(show ? stats_.presents : stats_.unchanged);
    finishDrawing(true);
    return show;
  }
  exposed_ = false;
  paintStill();
  changed_ = regions;
  if (kept) frameKept_ = true;
  if (frame_) showFrame();
  if (root_) requestPrefetch(*root_);
  stats_.standInFrames += standInInFrame_;
  finishDrawing(true);
  ++stats_.presents;
  stats_.lastFrameMs = millisSince(frameStart_);
  stats_.worstFrameMs = std::max(stats_.worstFrameMs, stats_.lastFrameMs);
  return true;
}

std::vector<SDL_Rect> Renderer::splitLayers(bool same) {
  std::vector<bool> live(ops_.size(), false);
  if (same && lastLive_.size() == ops_.size() && lastOps_ == ops_) {
    live = lastLive_;  // they stay as they are
  } else {
    const std::vector<std::size_t> match = matchOps(lastOps_, ops_);
    std::vector<bool> changed(ops_.size());
    for (std::size_t i = 0; i < ops_.size(); ++i) changed[i] = match[i] == kUnmatched;
    // Live: what changed in this frame or in the last that changed (a countdown ticking, a hover
    // coming and going), and what lies over any of it, which must stay above it.
    std::vector<SDL_Rect> reaches;
    std::uint64_t area = 0;
    for (std::size_t i = 0; i < ops_.size() && reaches.size() <= kMostLiveOps; ++i) {
      const SDL_Rect reach = ops_[i].reach();
      SDL_Rect seen;
      if (!SDL_IntersectRect(&reach, &output_, &seen)) continue;
      const std::size_t was = match[i];
      const auto under = [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &seen); };
      live[i] = changed[i] || (was < lastChanged_.size() && lastChanged_[was]) ||
                std::any_of(reaches.begin(), reaches.end(), under);
      if (!live[i]) continue;
      reaches.push_back(seen);
      area += areaOf(seen);
    }
    lastChanged_ = std::move(changed);
    // They are drawn at each present: only while they are few and small.
    if (reaches.size() > kMostLiveOps || area * kLiveShareOfOutput > areaOf(output_)) live.assign(ops_.size(), false);
  }
  stillOps_.clear();
  stillRasters_.clear();
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    (live[i] ? liveOps_ : stillOps_).push_back(ops_[i]);
    (live[i] ? liveRasters_ : stillRasters_).push_back(opRasters_[i]);
  }
  // The texture is repainted where what it held differs from the still layers now.
  std::vector<SDL_Rect> repaint = {output_};
  if (frameKept_) {
    std::vector<DrawOp> wasStill;
    for (std::size_t i = 0; i < lastOps_.size(); ++i)
      if (i >= lastLive_.size() || !lastLive_[i]) wasStill.push_back(lastOps_[i]);
    repaint = damage(wasStill, stillOps_, output_);
  }
  lastLive_ = std::move(live);
  return repaint;
}

void Renderer::showFrame() {
  if (!frameKept_) return;
  // Drawn on since without a frame (an overlay at once), the live layers' rasters may be gone:
  // the next frame paints all of it again.
  if (frame_ && !liveOps_.empty() && liveDraw_ != drawNumber_) {
    targetsLost_ = true;
    return;
  }
  changed_ = {output_};
  if (keeps_ == OutputKeeps::Pixels) return;  // the output holds it still
  if (!frame_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
  ++stats_.copies;
  stats_.pixelsDrawn += areaOf(output_);
  paint(liveOps_, liveRasters_, std::nullopt);
}

// Makes sure there is somewhere to keep the frame between draws: the output itself, or a target
// texture of the same size. On false, endFrame() repaints the whole output directly, and tries
// again at the next frame.
bool Renderer::frameStoreReady(int w, int h) {
  if (keeps_ == OutputKeeps::Pixels) {
    // The output is the kept frame; resized, it holds nothing of it.
    if (frameW_ != w || frameH_ != h) frameKept_ = false;
    frameW_ = w;
    frameH_ = h;
    return w > 0 && h > 0;
  }
  if (frame_ && frameW_ == w && frameH_ == h) return true;
  frame_.reset();
  frameKept_ = false;
  if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
  frame_.reset(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!frame_) return false;
  SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
  frameW_ = w;
  frameH_ = h;
  return true;
}

// Rounds up: with 0.3 ms left it returns 1, because 0 would wake the caller before the time has
// come and make it spin. A time already past gives 0.
std::optional<int> Renderer::redrawInMs() const {
  if (!redrawAt_) return std::nullopt;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*redrawAt_ - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kStillAfter.count()));
}

bool Renderer::frameWanted() const {
  return arrived_ || targetsLost_ || texturesLost_ || exposed_ ||
         (redrawAt_ && std::chrono::steady_clock::now() >= *redrawAt_);
}

void Renderer::finishDrawing(bool keepList) {
  if (keepList)
    redrawAt_ = resizedInFrame_ ? std::optional(std::chrono::steady_clock::now() + kStillAfter) : std::nullopt;
  for (const auto& key : failed_) pictures_.erase(key);
  failed_.clear();
  if (keepList) {
    lastOps_ = std::move(ops_);
    lastPictureSizes_ = std::move(pictureSizes_);
  }
  pictureSizes_.clear();
  root_ = nullptr;
  ops_.clear();
  opRasters_.clear();
  std::erase_if(glows_, [&](const auto& entry) { return entry.second.lastUse != drawNumber_; });
  pictures_.trim();
  ahead_.trim();
  texts_.trim();
  stats_.cacheBytes = cachedBytes();
}

void Renderer::markOpaque() {
  for (std::size_t i = 0; i < ops_.size(); ++i)
    if (const Raster* r = opRasters_[i]) ops_[i].opaque = r->opaque && (r->surface || r->packed || r->texture) && ops_[i].alpha == 255;
}

void Renderer::paint(std::span<const DrawOp> ops, std::span<Raster* const> rasters,
                     const std::optional<SDL_Rect>& region) {
  // What an opaque picture above hides is not painted: a close-up hides the room behind it.
  const std::vector<bool> covered = coveredOps(ops, region ? *region : output_);
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (covered[i]) continue;
    const DrawOp& op = ops[i];
    std::optional<SDL_Rect> cut = op.clip;
    if (region) cut = intersect(cut, *region);
    SDL_Rect seen = op.dst;
    if (cut && !SDL_IntersectRect(&op.dst, &*cut, &seen)) continue;
    if (!SDL_IntersectRect(&seen, &output_, &seen)) continue;
    SDL_RenderSetClipRect(renderer_, cut ? &*cut : nullptr);
    if (!rasters[i]) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(op.fill >> 16), static_cast<Uint8>(op.fill >> 8),
                             static_cast<Uint8>(op.fill), op.alpha);
      SDL_RenderFillRect(renderer_, &op.dst);
    } else {
      Raster& r = *rasters[i];
      SDL_Texture* tex = texture(r);
      if (!tex) continue;
      // Drawn at its own size a raster is copied pixel for pixel; stretched, it is filtered.
      if (const bool stretched = op.dst.w != r.w || op.dst.h != r.h; stretched != r.linear) {
        SDL_SetTextureScaleMode(tex, stretched ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        r.linear = stretched;
      }
      if (r.blends == op.opaque) {
        // An opaque picture is copied, not blended: the same pixels for less work.
        SDL_SetTextureBlendMode(tex, op.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        r.blends = !op.opaque;
      }
      SDL_SetTextureAlphaMod(tex, op.alpha);
      if (op.flipX || op.flipY) {
        const int flip = (op.flipX ? SDL_FLIP_HORIZONTAL : 0) | (op.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyEx(renderer_, tex, nullptr, &op.dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      } else {
        SDL_RenderCopy(renderer_, tex, nullptr, &op.dst);
      }
    }
    ++stats_.copies;
    stats_.pixelsDrawn += areaOf(seen);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Appends to ops_ and opRasters_ together; the two must stay the same length, since paint() and
// markOpaque() match them by index. The raster is held by address until finishDrawing(), and its
// id is what lets two lists be compared without looking at pixels.
void Renderer::addOp(Raster* raster, const SDL_Rect& dst, double alpha, bool flipX, bool flipY) {
  DrawOp op;
  op.source = raster ? raster->id : 0;
  op.dst = dst;
  op.alpha = alphaByte(alpha);
  op.flipX = flipX;
  op.flipY = flipY;
  op.clip = clip_;
  op.opaque = !raster && op.alpha == 255;  // a fill; a raster's is known once it is made
  ops_.push_back(op);
  opRasters_.push_back(raster);
}

// --- collecting the display list ---

void Renderer::collect(const Clip& c, const Transform& parent, double parentAlpha) {
  if (!c.visible()) return;
  const Transform t = parent.then(c.x(), c.y(), c.scaleX(), c.scaleY());
  const double alpha = parentAlpha * c.alpha();
  if (alpha <= 0) return;
  const auto& filters = c.filters();
  const bool knockout = std::any_of(filters.begin(), filters.end(), [](const Glow& g) { return g.knockout; });
  // Outer glows go below the content and inner glows above it. With a knockout among the filters
  // the content itself is left out, while both glow passes still run and take their shape from it.
  if (!filters.empty()) collectGlows(c, t, alpha, false);
  if (!knockout) collectContent(c, t, alpha);
  if (!filters.empty()) collectGlows(c, t, alpha, true);
}

void Renderer::collectContent(const Clip& c, const Transform& t, double alpha) {
  if (c.isPicture()) return collectPicture(c, t, alpha);
  if (c.isText()) return collectTextField(c, t, alpha);
  // A mask narrows clip_ for the children alone, and nested masks intersect. The early return
  // comes before clip_ is changed, so it has nothing to restore.
  const auto saved = clip_;
  if (c.mask()) {
    const auto cut = intersect(clip_, pixelRect(t.apply(*c.mask())));
    if (emptyRect(*cut)) return;
    clip_ = cut;
  }
  for (const auto& child : c.children()) collect(*child, t, alpha);
  clip_ = saved;
}

namespace {

bool visibleOn(const SDL_Rect& r, const SDL_Rect& output, const std::optional<SDL_Rect>& clip) {
  SDL_Rect seen;
  if (!SDL_IntersectRect(&r, &output, &seen)) return false;
  return !clip || SDL_HasIntersection(&seen, &*clip);
}

}  // namespace

void Renderer::collectPicture(const Clip& c, const Transform& t, double alpha) {
  const SDL_Rect dst = pixelRect(t.apply(c.box()));
  if (emptyRect(dst) || !visibleOn(dst, output_, clip_)) return;
  const std::pair size{dst.w, dst.h};
  pictureSizes_[&c] = size;
  const auto last = lastPictureSizes_.find(&c);
  const std::string& file = c.pictureFile();
  Raster* r = nullptr;
  const std::tuple<std::string_view, int, int> exact{file, dst.w, dst.h};
  if (!isPng(file) && !pictures_.peek(exact) && !ahead_.peek(exact)) {
    // Stretched up by more than this, a picture looks soft (unless it stands in for a moment).
    constexpr double kMostStretch = 1.25;
    const bool resized = last != lastPictureSizes_.end() && last->second != size;
    const bool large = drawnFromStandIn(dst.w, dst.h);
    // While its size changes, an exact raster would be of no use by the time it was made.
    if (resized) r = standIn(file, dst.w, dst.h, large ? kMaxRasterSide : kMostStretch);
    resizedInFrame_ |= r != nullptr;
    // One already asked of the workers was not on the disk: they read it there first.
    if (!r && large && disk_ && !awaited_.count(exact)) r = fromDisk(file, dst.w, dst.h);
    if (!r && large) r = quickStandIn(file, dst.w, dst.h);
  }
  if (!r) r = picture(file, dst.w, dst.h, true);
  if (r) addOp(r, dst, alpha, t.sx < 0, t.sy < 0);
}

Renderer::Raster* Renderer::quickStandIn(const std::string& file, int w, int h) {
  if (broken_.count(file) || w > kMaxRasterSide || h > kMaxRasterSide) return nullptr;
  auto document = svgDocument(file);
  if (!document) return nullptr;
  if (awaited_.emplace(PictureKey{file, w, h}, std::chrono::steady_clock::now()).second)
    workers().need({file, w, h, document, nullptr, disk_, false});
  standInInFrame_ = true;
  if (Raster* held = standIn(file, w, h, kMaxRasterSide)) return held;
  const auto [qw, qh] = standInSize(w, h);
  return picture(file, qw, qh, true);
}

Renderer::Raster* Renderer::standIn(const std::string& file, int w, int h, double mostStretch) {
  std::optional<PictureKey> best;
  bool bestAhead = false;
  int bestArea = 0;
  for (auto* cache : {&pictures_, &ahead_})
    cache->scanFrom(std::tuple<std::string_view, int, int>{file, 0, 0}, [&](const PictureKey& key, const Raster& r) {
      if (std::get<0>(key) != file) return false;
      if ((r.surface || r.packed || r.texture) && r.w * r.h > bestArea) best = key, bestArea = r.w * r.h, bestAhead = cache == &ahead_;
      return true;
    });
  if (!best || std::get<1>(*best) * mostStretch < w || std::get<2>(*best) * mostStretch < h) return nullptr;
  return bestAhead ? seenFromAhead(*best) : pictures_.find(*best);
}

// Moves a raster made ahead into the cache of pictures seen, which frees its share of the ahead
// budget for new guesses. It is moved out before the erase, which destroys the entry `r` points
// at.
Renderer::Raster* Renderer::seenFromAhead(const PictureKey& key) {
  Raster* r = ahead_.find(key);
  if (!r) return nullptr;
  Raster seen = std::move(*r);
  ahead_.erase(key);
  ++stats_.prefetched;
  return &pictures_.put(key, std::move(seen));
}

std::optional<RasterDiskCache::Key> Renderer::diskKey(const std::string& file, int w, int h) {
  if (!disk_) return std::nullopt;
  auto known = documentKeys_.find(file);
  if (known == documentKeys_.end()) {
    const auto document = svgDocument(file);
    if (!document) return std::nullopt;
    known = documentKeys_.emplace(file, RasterDiskCache::documentKey(*document)).first;
  }
  return RasterDiskCache::Key{known->second, w, h};
}

Renderer::Raster* Renderer::fromDisk(const std::string& file, int w, int h) {
  const auto key = diskKey(file, w, h);
  auto kept = key ? disk_->load(*key) : std::nullopt;
  if (!kept) return nullptr;
  ++stats_.fromDisk;
  Raster r;
  r.w = w;
  r.h = h;
  r.opaque = kept->opaque;
  r.packed = std::move(kept->packed);
  r.id = nextId_++;
  return &pictures_.put(PictureKey{file, w, h}, std::move(r));
}

std::pair<int, int> Renderer::standInSize(int w, int h) {
  // Rasterising costs about its pixel count: a quick one costs a fixed share of a frame.
  const double scale = std::min(0.5, std::sqrt(static_cast<double>(kStandInPixels) / (static_cast<double>(w) * h)));
  return {std::max(1, static_cast<int>(std::lround(w * scale))), std::max(1, static_cast<int>(std::lround(h * scale)))};
}

void Renderer::collectTextField(const Clip& c, const Transform& t, double alpha) {
  // The text is rasterised for the vertical scale and stretched sideways by the ratio of the two.
  // With scales 3 and 2, size 10 is rendered at 20 and drawn 1.5 times as wide. A vertical scale
  // of 0 would divide by zero, hence the early return.
  if (c.text().empty() || t.sy == 0) return;
  const auto& style = c.textStyle();
  const auto placed = placeText({&c, 0, 0, 0, 0}, c.text(), style, t.apply(c.box()), style.size * std::abs(t.sy),
                                std::abs(t.sx / t.sy));
  if (placed.raster && visibleOn(placed.dst, output_, clip_))
    addOp(placed.raster, placed.dst, alpha * style.color.alpha, false, false);
}

// --- pictures ---

// The document of an SVG picture, read once through the asset layer; null (reported) when it
// cannot be read.
std::shared_ptr<const std::string> Renderer::svgDocument(const std::string& file) {
  // The text is shared, so a worker or a missing picture can go on using it after svgText_ has
  // dropped the entry.
  if (auto it = svgText_.find(file); it != svgText_.end()) return it->second;
  AssetBytes bytes = library_.assets().read(file);
  if (!bytes.ok()) {
    reportOnce("picture \"" + file + "\" cannot be read: " + bytes.error);
    broken_.insert(file);
    return nullptr;
  }
  return svgText_.emplace(file, std::make_shared<const std::string>(std::move(bytes.bytes))).first->second;
}

SurfacePtr Renderer::pictureSurface(const std::string& file, int w, int h) {
  SurfacePtr surface;
  std::string error;
  if (isPng(file)) {
    const AssetBytes bytes = library_.assets().read(file);
    if (!bytes.ok()) {
      reportOnce("picture \"" + file + "\" cannot be read: " + bytes.error);
      broken_.insert(file);
      return nullptr;
    }
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.bytes.data(), static_cast<int>(bytes.bytes.size())), 1));
    if (loaded) surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), kPixelFormat, 0));
    if (!surface) error = IMG_GetError();
  } else {
    if (auto ready = claimFromWorkers(file, w, h); ready && *ready) return std::move(*ready);
    if (const auto key = diskKey(file, w, h))
      if (auto kept = disk_->load(*key))
        if (SurfacePtr unpacked = unpackPixels(*kept->packed, w, h)) {
          ++stats_.fromDisk;
          return unpacked;
        }
    const auto document = svgDocument(file);
    if (!document) return nullptr;
    surface = rasteriseSvg(*document, w, h, error);
    if (!surface) svgText_.erase(file);
  }
  ++rasterisations_;
  if (!surface) {
    reportOnce("picture \"" + file + "\" cannot be drawn (" + library_.assets().where() + "): " + error);
    broken_.insert(file);
  }
  return surface;
}

Renderer::Raster* Renderer::picture(const std::string& file, int w, int h, bool later) {
  if (w <= 0 || h <= 0) return nullptr;
  // A PNG has one raster at its own size, stretched when drawn; an SVG one a size.
  const bool png = isPng(file);
  if (Raster* r = pictures_.find(std::tuple<std::string_view, int, int>{file, png ? 0 : w, png ? 0 : h})) return r;
  if (ahead_.peek(std::tuple<std::string_view, int, int>{file, w, h})) return seenFromAhead(PictureKey{file, w, h});
  if (broken_.count(file)) return nullptr;
  if (!png && (w > kMaxRasterSide || h > kMaxRasterSide)) {
    reportOnce("picture \"" + file + "\" is too large to draw at " + std::to_string(w) + " x " +
               std::to_string(h) + " pixels");
    return nullptr;
  }
  if (later && !png) {
    auto document = svgDocument(file);
    if (!document) return nullptr;
    Raster r;
    r.w = w;
    r.h = h;
    r.id = nextId_++;
    Raster* made = &pictures_.put(PictureKey{file, w, h}, std::move(r));
    missing_.push_back({made, file, std::move(document), diskKey(file, w, h)});
    return made;
  }
  SurfacePtr surface = pictureSurface(file, w, h);
  if (!surface) return nullptr;
  Raster r;
  r.w = surface->w;
  r.h = surface->h;
  r.opaque = everyPixelOpaque(*surface);
  r.surface = std::move(surface);
  r.id = nextId_++;
  return &pictures_.put(PictureKey{file, png ? 0 : w, png ? 0 : h}, std::move(r));
}

void Renderer::rasteriseMissing() {
  if (missing_.empty()) return;
  // Each made here, read from the disk or taken from a worker: its pixels, packed or not.
  std::vector<SurfacePtr> made(missing_.size());
  std::vector<std::shared_ptr<const std::string>> packed(missing_.size());
  std::vector<std::string> errors(missing_.size());
  std::vector<char> opaque(missing_.size(), 0);
  std::atomic<std::uint64_t> readFromDisk{0};
  // Pictures are independent: a new view's are made side by side.
  auto make = [&](const std::vector<std::size_t>& todo) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t k; (k = next++) < todo.size();) {
        const std::size_t i = todo[k];
        const Missing& m = missing_[i];
        if (auto kept = m.diskKey ? disk_->load(*m.diskKey) : std::nullopt) {
          packed[i] = std::move(kept->packed);
          opaque[i] = kept->opaque;
          ++readFromDisk;
          continue;
        }
        made[i] = rasteriseSvg(*m.document, m.raster->w, m.raster->h, errors[i]);
        opaque[i] = made[i] && everyPixelOpaque(*made[i]);
        if (made[i] && m.diskKey && keptOnDisk(m.raster->w, m.raster->h))
          disk_->store(*m.diskKey, packPixels(*made[i]), opaque[i]);
      }
    };
    std::vector<std::thread> helpers;
    static const std::size_t threads = frameThreadsFor(usableCores(), kRasterThreads);
    for (std::size_t t = 1; t < std::min(todo.size(), threads); ++t) helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    rasterisations_ += static_cast<int>(todo.size() - readFromDisk);
    stats_.fromDisk += readFromDisk;
  };
  // What a worker has made is taken; what it has under way is made here too, so that a view's
  // first frame never waits on a thread below its priority (the worker's copy goes unused).
  std::vector<std::size_t> todo;
  for (std::size_t i = 0; i < missing_.size(); ++i) {
    const Missing& m = missing_[i];
    if (m.raster->surface) continue;  // a glow needed it at once
    if (auto ready = prefetch_ ? prefetch_->takeMade(m.file, m.raster->w, m.raster->h) : std::nullopt;
        ready && ready->packed) {
      packed[i] = std::move(ready->packed);
      opaque[i] = ready->opaque;
      continue;
    }
    todo.push_back(i);  // a worker that could not is asked again here, to say why
  }
  make(todo);

  for (std::size_t i = 0; i < missing_.size(); ++i) {
    Missing& m = missing_[i];
    if (m.raster->surface) continue;
    if (made[i] || packed[i]) {
      m.raster->opaque = opaque[i];
      m.raster->surface = std::move(made[i]);
      m.raster->packed = std::move(packed[i]);
      continue;
    }
    reportOnce("picture \"" + m.file + "\" cannot be drawn (" + library_.assets().where() + "): " + errors[i]);
    broken_.insert(m.file);
    svgText_.erase(m.file);
    failed_.push_back({m.file, m.raster->w, m.raster->h});
  }
  missing_.clear();
}

// --- texts ---

SurfacePtr Renderer::textSurface(const TextLook& look) {
  return text_.render(look.text, look.size, look.bold, look.rgb, static_cast<TextAlign>(look.align), look.wrap);
}

// Finds or renders the raster for a text and places it in its box by alignment, centred
// vertically. The cache entry belongs to the place, not the wording: a changed look replaces it
// under a new id, which makes the old and new lists differ there. Empty text, a size below one
// pixel or no width gives an empty result.
Renderer::PlacedText Renderer::placeText(const TextKey& key, const std::string& text, const TextStyle& style,
                                         const Rect& box, double pixelSize, double stretchX) {
  const int size = static_cast<int>(std::lround(pixelSize));
  if (text.empty() || size < 1 || stretchX <= 0) return {};
  const SDL_Rect b = pixelRect(box);
  // A box with room for two lines or more is a multi-line field: its lines wrap at its width.
  const int skip = text_.lineSkip(size, style.bold);
  // The wrap width is in raster pixels, before stretching: a box 300 wide stretched by 1.5 wraps
  // at 200. With a line skip of 20, a box wraps from a height of 40.
  const int wrap =
      skip > 0 && b.h >= 2 * skip ? static_cast<int>(std::clamp(b.w / stretchX, 1.0, double{kMaxPixelEdge})) : 0;
  TextLook look{text, size, style.bold, style.color.rgb & 0xFFFFFF, static_cast<int>(style.align), wrap};
  CachedText* cached = texts_.find(key);
  if (!cached || !(cached->look == look)) {
    CachedText fresh;
    fresh.raster.surface = textSurface(look);
    if (!fresh.raster.surface) {
      texts_.erase(key);
      return {};
    }
    fresh.look = std::move(look);
    fresh.raster.w = fresh.raster.surface->w;
    fresh.raster.h = fresh.raster.surface->h;
    fresh.raster.id = nextId_++;
    cached = &texts_.put(key, std::move(fresh));
  }
  Raster& r = cached->raster;
  const int w = static_cast<int>(std::lround(r.w * stretchX));
  const int h = r.h;
  int x = b.x;
  // Uses the stretched width: 60 pixels centred in a box of 100 start 20 in, and right-aligned 40
  // in.
  if (style.align == TextAlign::Centre) x = b.x + (b.w - w) / 2;
  if (style.align == TextAlign::Right) x = b.x + b.w - w;
  return {&r, SDL_Rect{x, b.y + (b.h - h) / 2, w, h}};
}

TexturePtr Renderer::unpackedTexture(const Raster& r) {
  // An opaque picture in the format of an output without alpha (X11's), whose pixels are laid
  // out as ARGB8888's: see setOutputFormat.
  const Uint32 format = r.opaque && outputFormat_ == SDL_PIXELFORMAT_RGB888 ? outputFormat_ : kPixelFormat;
  TexturePtr made;
  bool damaged = false;
  const auto spare = std::ranges::find_if(spares_, [&](const Spare& s) { return s.w == r.w && s.h == r.h && s.format == format; });
  if (spare != spares_.end()) {
    made = std::move(spare->texture);
    spares_.erase(spare);
  }
  if (keeps_ == OutputKeeps::Pixels) {
    // Drawing in software a texture is a surface: unpacked straight into it, one pass.
    if (!made) made.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, r.w, r.h));
    void* pixels = nullptr;
    int pitch = 0;
    if (made && SDL_LockTexture(made.get(), nullptr, &pixels, &pitch) == 0) {
      damaged = !unpackPixels(*r.packed, r.w, r.h, pixels, pitch);
      SDL_UnlockTexture(made.get());
      if (!damaged) return made;
    }
  } else if (SurfacePtr surface = unpackPixels(*r.packed, r.w, r.h, format)) {
    // A GPU's streaming texture would keep a copy of its pixels; a static one is uploaded once.
    if (!made) made.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, r.w, r.h));
    if (made && SDL_UpdateTexture(made.get(), nullptr, surface->pixels, surface->pitch) == 0) return made;
  } else {
    damaged = true;
  }
  reportOnce(std::string("a texture cannot be made from packed pixels: ") + (damaged ? "they are damaged" : SDL_GetError()));
  return nullptr;
}

SDL_Texture* Renderer::texture(Raster& r) {
  if (!r.texture && !r.surface && r.packed) {
    r.texture = unpackedTexture(r);
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture.get(), SDL_ScaleModeNearest);
    r.linear = false;
    r.blends = true;
  }
  if (!r.texture && r.surface) {
    SurfacePtr inOutputFormat;
    if (r.opaque && outputFormat_ && r.surface->format->format != outputFormat_)
      inOutputFormat.reset(SDL_ConvertSurfaceFormat(r.surface.get(), outputFormat_, 0));
    r.texture.reset(SDL_CreateTextureFromSurface(renderer_, inOutputFormat ? inOutputFormat.get() : r.surface.get()));
    if (!r.texture) {
      reportOnce(std::string("a texture cannot be made: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture.get(), SDL_ScaleModeNearest);
    r.linear = false;
    r.blends = true;
    if (!r.keepSurface) r.surface.reset();
    r.packed.reset();
  }
  return r.texture.get();
}

bool Renderer::ensureSurface(Raster& r, const std::function<SurfacePtr()>& remake) {
  r.keepSurface = true;
  if (!r.surface && r.packed) r.surface = unpackPixels(*r.packed, r.w, r.h);
  if (!r.surface) r.surface = remake();
  return r.surface != nullptr;
}

// --- glows ---

void Renderer::collectShape(const Clip& c, const Transform& t, double alpha, std::optional<SDL_Rect> clip,
                            std::vector<ShapePiece>& out) {
  if (c.isPicture()) {
    const SDL_Rect dst = pixelRect(t.apply(c.box()));
    if (emptyRect(dst)) return;
    // Asked for with `later` false, because the glow is computed during collecting and cannot wait
    // for rasteriseMissing(). If the picture is already a placeholder, ensureSurface() fills it
    // and rasteriseMissing() skips it.
    Raster* r = picture(c.pictureFile(), dst.w, dst.h, false);
    if (r && ensureSurface(*r, [&] { return pictureSurface(c.pictureFile(), dst.w, dst.h); }))
      out.push_back({r->surface.get(), dst, t.sx < 0, t.sy < 0, alpha, clip, r->id});
    return;
  }
  if (c.isText()) {
    if (c.text().empty() || t.sy == 0) return;
    const auto& style = c.textStyle();
    const TextKey key{&c, 0, 0, 0, 0};
    const auto placed = placeText(key, c.text(), style, t.apply(c.box()), style.size * std::abs(t.sy),
                                  std::abs(t.sx / t.sy));
    if (placed.raster && ensureSurface(*placed.raster, [&] { return textSurface(texts_.find(key)->look); }))
      out.push_back({placed.raster->surface.get(), placed.dst, false, false, alpha * style.color.alpha, clip,
                     placed.raster->id});
    return;
  }
  if (c.mask()) {
    clip = intersect(clip, pixelRect(t.apply(*c.mask())));
    if (emptyRect(*clip)) return;
  }
  for (const auto& child : c.children()) {
    // Filters of nested clips are not looked at here: a glow is cast by the pictures and texts,
    // not by other glows.
    if (!child->visible() || child->alpha() <= 0) continue;
    collectShape(*child, t.then(child->x(), child->y(), child->scaleX(), child->scaleY()),
                 alpha * child->alpha(), clip, out);
  }
}

// Adds one operation for each inner or outer glow of the clip, as `inner` says. The shape is
// gathered once and shared by the filters, and the costly blur is repeated only when a signature
// of everything it depends on has changed.
void Renderer::collectGlows(const Clip& c, const Transform& t, double alpha, bool inner) {
  const auto& filters = c.filters();
  if (std::none_of(filters.begin(), filters.end(), [&](const Glow& g) { return g.inner == inner; })) return;

  int margin = 0;
  for (const auto& g : filters) {
    if (g.inner != inner) continue;
    const int passes = std::clamp(g.quality, 1, 3);
    // Each blur pass spreads by its radius, so the reach is radius times passes: radius 4 with 3
    // passes gives 12, and one more pixel for the edge.
    margin = std::max({margin, blurRadius(g.blurX, scaleX_) * passes, blurRadius(g.blurY, scaleY_) * passes});
  }
  ++margin;
  std::vector<ShapePiece> pieces;
  // Gathered at full alpha and without the clip around it. Both are applied when the glow is
  // drawn, by addOp(), so a fade or an outer mask that moves does not change the shape.
  collectShape(c, t, 1.0, std::nullopt, pieces);
  // Pieces far off the output cannot throw a glow onto it.
  const SDL_Rect reach = grow(output_, margin, margin);
  std::erase_if(pieces, [&](const ShapePiece& p) { return !SDL_HasIntersection(&p.dst, &reach); });
  SDL_Rect bounds{};
  for (const auto& p : pieces) bounds = unite(bounds, p.dst);
  if (emptyRect(bounds)) return;

  std::ostringstream shape;
  for (const auto& p : pieces) {
    // The raster's id stands for its pixels: a new raster gets a new id, so the signature changes
    // without pixels being compared. Alpha is rounded to steps of 1/1024.
    shape << p.source << ':' << p.dst.x << ',' << p.dst.y << ',' << p.dst.w << ',' << p.dst.h << ','
          << p.flipX << p.flipY << ',' << std::lround(p.alpha * 1024);
    if (p.clip) shape << '[' << p.clip->x << ',' << p.clip->y << ',' << p.clip->w << ',' << p.clip->h << ']';
    shape << ';';
  }

  for (std::size_t i = 0; i < filters.size(); ++i) {
    const Glow& g = filters[i];
    if (g.inner != inner) continue;
    const int rx = blurRadius(g.blurX, scaleX_), ry = blurRadius(g.blurY, scaleY_);
    const int passes = std::clamp(g.quality, 1, 3);
    SDL_Rect area = grow(bounds, rx * passes + 1, ry * passes + 1);
    // Cuts the work to the output and its margin, so a shape much larger than the window is not
    // blurred in full. Since `area` is part of the signature, a change of the cut makes the glow
    // anew.
    if (!SDL_IntersectRect(&area, &reach, &area)) continue;

    std::ostringstream sig;
    sig << area.x << ',' << area.y << ',' << area.w << ',' << area.h << '|' << g.color.rgb << ','
        << g.color.alpha << ',' << rx << ',' << ry << ',' << g.strength << ',' << passes << ','
        << g.inner << g.knockout << '|' << shape.str();

    GlowEntry& e = glows_[{&c, i}];
    e.lastUse = drawNumber_;
    if (e.signature != sig.str() || !e.raster.texture) {
      e.signature = sig.str();
      e.area = area;
      e.raster = Raster{};
      // A fresh id tells damage() that the glow changed even where its rectangle did not.
      e.raster.id = nextId_++;
      SurfacePtr surface = glowSurface(shapeCoverage(pieces, area), area.w, area.h, g, rx, ry);
      if (surface) {
        e.raster.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (e.raster.texture) SDL_SetTextureBlendMode(e.raster.texture.get(), SDL_BLENDMODE_BLEND);
        e.raster.w = area.w;
        e.raster.h = area.h;
      }
    }
    if (!e.raster.texture) continue;
    // The alpha is applied here and left out of the signature, so a clip fading in or out reuses
    // its blurred texture.
    addOp(&e.raster, e.area, alpha, false, false);
  }
}

// --- overlays ---

void Renderer::fillRect(const Rect& pixels, Color color) {
  const bool now = !collecting_;
  if (now) beginFrame(scaleX_, scaleY_);
  addOp(nullptr, pixelRect(pixels), color.alpha, false, false);
  ops_.back().fill = color.rgb & 0xFFFFFF;
  if (now) {
    collecting_ = false;
    paint(ops_, opRasters_, std::nullopt);
    finishDrawing(false);
  }
}

void Renderer::drawText(const Rect& pixels, const std::string& text, const TextStyle& style) {
  const bool now = !collecting_;
  if (now) beginFrame(scaleX_, scaleY_);
  const SDL_Rect box = pixelRect(pixels);
  const auto placed = placeText({nullptr, box.x, box.y, box.w, box.h}, text, style, pixels, style.size, 1.0);
  if (placed.raster) addOp(placed.raster, placed.dst, style.color.alpha, false, false);
  if (now) {
    collecting_ = false;
    paint(ops_, opRasters_, std::nullopt);
    finishDrawing(false);
  }
}

// --- prefetching ---

void Renderer::waitForPrefetch() {
  if (prefetch_) prefetch_->waitIdle();
}

bool Renderer::takeMadeAhead() {
  if (!prefetch_) return false;
  recoverFromResets();
  return takePrefetched();
}

void Renderer::releaseMemory() {
  // The caches keep what the last frame used whatever room is asked for.
  pictures_.makeRoom(pictures_.budget());
  texts_.makeRoom(texts_.budget());
  ahead_.clear();
  spares_.clear();
  svgText_.clear();
  stats_.cacheBytes = cachedBytes();
}

void Renderer::waitForAwaited() {
  if (prefetch_) prefetch_->waitNeeded();
}

// Registered once, on the first call. 0 means SDL had no event number left; the callback then
// pushes nothing and arrived_ alone carries the news.
Uint32 Renderer::picturesReadyEvent() {
  static const Uint32 type = [] {
    const Uint32 t = SDL_RegisterEvents(1);
    return t == static_cast<Uint32>(-1) ? 0u : t;
  }();
  return type;
}

PicturePrefetch& Renderer::workers() {
  if (!prefetch_)
    prefetch_ = std::make_unique<PicturePrefetch>(
        [this] {
          arrived_ = true;
          if (const Uint32 type = picturesReadyEvent()) {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);  // a full queue is a busy loop, which takes the pictures anyway
          }
        },
        aheadWorkersFor(usableCores()));
  return *prefetch_;
}

std::optional<SurfacePtr> Renderer::claimFromWorkers(const std::string& file, int w, int h) {
  if (!prefetch_) return std::nullopt;
  awaited_.erase(PictureKey{file, w, h});  // made here, if not by a worker
  auto done = prefetch_->claim(file, w, h);
  if (!done) return std::nullopt;
  return done->packed ? unpackPixels(*done->packed, w, h) : nullptr;
}

Renderer::Raster Renderer::rasterOf(PicturePrefetch::Done& done) {
  Raster r;
  r.w = done.w;
  r.h = done.h;
  r.opaque = done.opaque;
  r.packed = std::move(done.packed);
  r.id = nextId_++;
  return r;
}

bool Renderer::takePrefetched() {
  if (!prefetch_) return false;
  auto made = prefetch_->take();
  for (auto& done : made) {
    if (done.document) svgText_.emplace(done.file, std::move(done.document));
    const PictureKey key{done.file, done.w, done.h};
    if (done.needed) {
      if (const auto it = awaited_.find(key); it != awaited_.end()) {
        stats_.longestStandInMs = std::max(stats_.longestStandInMs, millisSince(it->second));
        awaited_.erase(it);
      }
      if (!done.packed) {
        reportOnce("picture \"" + done.file + "\" cannot be drawn (" + library_.assets().where() + "): " + done.error);
        broken_.insert(done.file);
        svgText_.erase(done.file);
        continue;
      }
      // Wanted now: among the pictures seen, however full the ones made ahead are.
      if (pictures_.peek(key)) continue;
      ahead_.erase(key);
      pictures_.put(key, rasterOf(done));
      continue;
    }
    if (!done.packed || pictures_.peek(key) || ahead_.peek(key)) continue;
    if (!ahead_.makeRoom(done.packed->size())) continue;
    ahead_.put(key, rasterOf(done));
  }
  return !made.empty();
}

}  // namespace lockroom

namespace lockroom {

namespace {

// Where a placement puts its content at the start of its span.
Transform placed(const Transform& parent, const Placement& p) {
  double x = p.x, y = p.y, sx = p.scaleX, sy = p.scaleY;
  // The first keyframe overrides the placement field by field: a key that sets x alone leaves y
  // and the scales as the placement gives them.
  if (!p.keys.empty()) {
    const Keyframe& k = p.keys.front();
    x = k.x.value_or(x), y = k.y.value_or(y), sx = k.scaleX.value_or(sx), sy = k.scaleY.value_or(sy);
  }
  return parent.then(x, y, sx, sy);
}

// Multiplying after the XOR makes the order of the values count, so the same clips met in another
// order give another hash.
void mix(std::uint64_t& hash, std::uint64_t v) { hash = (hash ^ v) * 0x100000001B3ull; }

}  // namespace

std::vector<Renderer::PictureKey> Renderer::gamePictures(const Clip& root) const {
  struct At {
    const SymbolDef* symbol;
    Transform t;
    int depth;
  };
  std::vector<At> todo{{&root.symbol(), Transform{scaleX_, scaleY_, 0, 0}.then(root.x(), root.y(), root.scaleX(), root.scaleY()), 0}};
  std::set<PictureKey> seen;
  std::vector<PictureKey> out;
  std::size_t walked = 0;
  // Breadth first: what lies less deep comes first.
  for (std::size_t i = 0; i < todo.size() && walked < kMaxPrefetchPlacements; ++i) {
    const At at = todo[i];
    for (const Placement& p : at.symbol->placements) {
      ++walked;
      const Transform t = placed(at.t, p);
      if (p.kind == Placement::Kind::Picture) {
        const SDL_Rect dst = pixelRect(t.apply(p.bounds));
        if (keptOnDisk(dst.w, dst.h) && dst.w <= kMaxRasterSide && dst.h <= kMaxRasterSide && !isPng(p.file) &&
            !broken_.count(p.file) && seen.insert(PictureKey{p.file, dst.w, dst.h}).second)
          out.emplace_back(p.file, dst.w, dst.h);
      } else if (p.kind == Placement::Kind::Instance && at.depth < kDiskFillDepth) {
        if (const SymbolDef* def = library_.symbol(p.symbol)) todo.push_back({def, t, at.depth + 1});
      }
    }
  }
  return out;
}

void Renderer::requestPrefetch(const Clip& root) {
  // The view: which symbols stand on which frames, shown or not. Its neighbours are worked out
  // again only when it changes.
  std::uint64_t view = 0xCBF29CE484222325ull;
  std::vector<const Clip*> walk{&root};
  while (!walk.empty()) {
    const Clip* c = walk.back();
    walk.pop_back();
    if (c->isPicture() || c->isText()) continue;
    mix(view, reinterpret_cast<std::uintptr_t>(&c->symbol()));
    mix(view, static_cast<std::uint64_t>(c->currentFrame()) * 2 + c->visible());
    for (const auto& child : c->children()) walk.push_back(child.get());
  }
  mix(view, static_cast<std::uint64_t>(output_.w) << 32 | static_cast<std::uint32_t>(output_.h));
  if (view == prefetchView_) return;
  prefetchView_ = view;

  // What may be shown next: clips of the tree that are hidden now, and the other frames of the
  // clips on stage with what their symbols place. Nearest first: frames next to the one shown
  // before those further off (the rooms beside this one, the close-ups one tap away), and at
  // the same distance what lies less deep.
  struct Pending {
    const Placement* placement;
    Transform parent;
    int depth;
    int distance;  // frames between the clip's current one and the span the placement starts from
  };
  std::vector<Pending> pending;
  struct OnStage {
    const Clip* clip;
    Transform parent;
    bool drawn;  // so far: every clip above it is
  };
  std::vector<std::pair<const Clip*, Transform>> hidden;
  std::vector<OnStage> tree{{&root, Transform{scaleX_, scaleY_, 0, 0}, true}};
  while (!tree.empty()) {
    const auto [c, parent, above] = tree.back();
    tree.pop_back();
    // On stage but not drawn: hidden, or faded out (as on the first frame of a fade in).
    const bool drawn = above && c->visible() && c->alpha() > 0;
    if (above && !drawn) hidden.emplace_back(c, parent);
    if (c->isPicture() || c->isText()) continue;
    const Transform t = parent.then(c->x(), c->y(), c->scaleX(), c->scaleY());
    const int now = c->currentFrame();
    for (const auto& p : c->symbol().placements)
      if (p.from > now || p.to < now) pending.push_back({&p, t, 1, p.from > now ? p.from - now : now - p.to});
    for (const auto& child : c->children()) tree.push_back({child.get(), t, drawn});
  }

  struct Candidate {
    const std::string* file;
    SDL_Rect dst;
    int distance, depth;
  };
  std::vector<Candidate> candidates;
  auto candidate = [&](const std::string& file, const Rect& box, const Transform& t, int distance, int depth) {
    const SDL_Rect dst = pixelRect(t.apply(box));
    if (emptyRect(dst) || !SDL_HasIntersection(&dst, &output_) || isPng(file) || broken_.count(file)) return;
    if (dst.w > kMaxRasterSide || dst.h > kMaxRasterSide) return;
    candidates.push_back({&file, dst, distance, depth});
  };
  // The hidden clips of the tree as they stand.
  while (!hidden.empty()) {
    auto [c, parent] = hidden.back();
    hidden.pop_back();
    const Transform t = parent.then(c->x(), c->y(), c->scaleX(), c->scaleY());
    if (c->isPicture()) candidate(c->pictureFile(), c->box(), t, 0, 0);
    for (const auto& child : c->children()) hidden.emplace_back(child.get(), t);
  }
  // The other frames, level by level into their symbols.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending at = pending[i];
    const Placement& p = *at.placement;
    const Transform t = placed(at.parent, p);
    if (p.kind == Placement::Kind::Picture) candidate(p.file, p.bounds, t, at.distance, at.depth);
    if (p.kind != Placement::Kind::Instance || at.depth >= kPrefetchDepth || pending.size() > kMaxPrefetchPlacements)
      continue;
    // A clip that appears starts on its first frame: what its later frames show is further off.
    if (const SymbolDef* def = library_.symbol(p.symbol))
      for (const auto& q : def->placements) pending.push_back({&q, t, at.depth + 1, at.distance + std::max(0, q.from - 1)});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.distance, a.depth) < std::tie(b.distance, b.depth);
  });

  // As many as the pictures made ahead may hold; those made for an earlier view and still
  // wanted are kept, the others give way.
  std::vector<PicturePrefetch::Job> jobs;
  std::set<PictureKey> asked;
  std::size_t room = ahead_.budget();
  // A job for the workers; a document not read yet is read by the worker.
  auto job = [&](const std::string& file, int w, int h, bool diskOnly) {
    const auto text = svgText_.find(file);
    jobs.push_back({file, w, h, text != svgText_.end() ? text->second : nullptr, library_.assetSource(), disk_, diskOnly});
  };
  auto ask = [&](const std::string& file, int w, int h) {
    const std::size_t bytes = 4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::tuple<std::string_view, int, int> key{file, w, h};
    if (bytes > room || pictures_.peek(key) || awaited_.count(key)) return;
    if (!asked.insert(PictureKey{file, w, h}).second) return;
    room -= bytes;
    if (ahead_.find(key)) return;  // made already: marked wanted again
    job(file, w, h, false);
  };
  // Whether the disk holds a picture's exact raster: the frame that shows it reads it there, so
  // no quick stand-in is made for it.
  auto onDisk = [&](const std::string& file, int w, int h) {
    if (!disk_ || !svgText_.count(file)) return false;
    const auto key = diskKey(file, w, h);
    return key && disk_->holds(*key);
  };
  // With stand-ins, a tier at a time: first the views next to this one (those a clip shows or
  // hides, the frames beside), then the rest. Of each tier, first what its views need to open
  // at once, which costs little: a quick stand-in for each large picture and the small
  // pictures, which have none; then its exact large ones. Without, all nearest first.
  const auto further = standIns_ ? std::ranges::find_if(candidates, [](const Candidate& c) { return c.distance > 1; })
                                 : candidates.end();
  const auto near = static_cast<std::size_t>(further - candidates.begin());
  for (const auto tier : {std::span(candidates).first(near), std::span(candidates).subspan(near)}) {
    if (standIns_) {
      for (const Candidate& c : tier) {
        const std::tuple<std::string_view, int, int> exact{*c.file, c.dst.w, c.dst.h};
        if (!drawnFromStandIn(c.dst.w, c.dst.h) || pictures_.peek(exact) || ahead_.peek(exact)) continue;
        if (onDisk(*c.file, c.dst.w, c.dst.h)) continue;
        const auto [qw, qh] = standInSize(c.dst.w, c.dst.h);
        ask(*c.file, qw, qh);
      }
      for (const Candidate& c : tier)
        if (!drawnFromStandIn(c.dst.w, c.dst.h)) ask(*c.file, c.dst.w, c.dst.h);
    }
    for (const Candidate& c : tier) ask(*c.file, c.dst.w, c.dst.h);
  }
  // What memory has no room for is still made for the disk, last: the views further off open
  // from there. Then the rest of the game's large pictures, so that the next run finds every
  // picture made.
  if (disk_) {
    auto forDisk = [&](const std::string& file, int w, int h) {
      if (keptOnDisk(w, h) && asked.insert(PictureKey{file, w, h}).second) job(file, w, h, true);
    };
    for (const Candidate& c : candidates)
      if (!onDisk(*c.file, c.dst.w, c.dst.h)) forDisk(*c.file, c.dst.w, c.dst.h);
    if (diskFillFor_ != std::pair{output_.w, output_.h}) {
      diskFill_ = gamePictures(root);
      diskFillFor_ = {output_.w, output_.h};
    }
    std::erase_if(diskFill_, [&](const PictureKey& k) { return onDisk(std::get<0>(k), std::get<1>(k), std::get<2>(k)); });
    for (const auto& [file, w, h] : diskFill_) forDisk(file, w, h);
  }
  workers().request(std::move(jobs));
}

}  // namespace lockroom

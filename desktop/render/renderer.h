#pragma once

// Draws a clip tree with an SDL renderer: the window's and the software one of shots.
//
// Clips are drawn in stacking order (bottom first); hidden clips and everything in them are
// skipped; alpha multiplies down the tree; a clip with a mask shows its children only inside
// that rectangle; glow filters draw a halo of the clip's shape. SVG pictures are rasterised at
// exactly the pixel size they cover; PNG pictures are loaded once and stretched. A text field is
// drawn in its box, aligned left, centred or right and centred vertically; a box with room for
// two lines or more wraps its text at the box width. A missing or unreadable picture draws
// nothing and is reported once on standard error.
//
// A drawing is first collected as a display list (what is painted where, bottom first). The
// window's frames (beginFrame .. endFrame) are painted only where the list differs from the
// last frame's: a ticking countdown repaints its own box, and a frame that changes nothing
// paints nothing. What an opaque picture drawn at full alpha hides is not painted (a close-up
// hides the room behind it), and it is copied rather than blended. Where the output keeps its
// pixels between presents (a window surface), the frame is painted straight onto it; where it
// does not (a GPU's back buffer), into a kept frame texture that is copied out whole. There, what
// changed in this frame or the last that changed, with what lies over it, is drawn over the
// texture at each present rather than into it while it is a few small operations (a ticking
// countdown): an idle tick costs one texture copy and the countdown's. Shots and tests paint a
// whole drawing at once (draw).
//
// A picture whose size changes from frame to frame (a tween scaling it) is drawn stretched from a
// raster of it already made, the largest, unless that one is much smaller than needed; once its
// size holds still for a frame it is rasterised at that size (redrawInMs asks for that frame).
//
// The window's frames may also draw a large picture that has no raster yet from a stand-in, so
// that a view whose pictures were not made ahead still opens within a frame (setStandIns).
//
// Memory: a raster's surface is freed once its texture exists (the surfaces of glowing shapes,
// which the glow is worked out from, are kept). Pictures and texts are kept in caches bounded by
// bytes, least recently used first out; a text field has one cached text, replaced when its text
// changes, so a ticking number does not grow the cache.

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "desktop/render/display_list.h"
#include "desktop/render/glow.h"
#include "desktop/render/lru_cache.h"
#include "desktop/render/picture_prefetch.h"
#include "desktop/render/raster_disk_cache.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/render/text_raster.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

// What the frames of beginFrame .. endFrame have cost, counted since the renderer was made.
struct RenderStats {
  std::uint64_t presents = 0;     // frames that painted something: the window presents each
  std::uint64_t unchanged = 0;    // frames that painted nothing (nothing visible had changed)
  std::uint64_t copies = 0;       // rasters copied and rectangles filled, the kept frame's copy out included
  std::uint64_t pixelsDrawn = 0;  // output pixels those covered
  double lastFrameMs = 0;         // wall time of the last painted frame, collecting included
  double worstFrameMs = 0;        // the longest of those
  std::size_t cacheBytes = 0;     // held by the picture and text caches after the last frame
  std::uint64_t prefetched = 0;   // pictures rasterised ahead of need and then drawn
  std::uint64_t standInFrames = 0;  // painted frames that showed a picture from a stand-in
  double longestStandInMs = 0;      // the longest a picture waited for its exact raster
  std::uint64_t fromDisk = 0;       // pictures read from the picture cache on disk to be drawn
};

// One line of key=value figures: presents=... unchanged=... copies=... pixels-drawn=...
// last-frame-ms=... worst-frame-ms=... cache-kib=... prefetched=... stand-in-frames=...
// longest-stand-in-ms=... from-disk=...
std::ostream& operator<<(std::ostream& out, const RenderStats& s);

// What a window's output still holds after a present.
enum class OutputKeeps {
  Nothing,  // a GPU's back buffer: frames are kept in a texture of ours and copied out whole
  Pixels,   // a window surface: frames are painted onto it where they changed
};

class Renderer {
 public:
  // Bytes the picture and text caches hold at most, unless the current frame alone needs more.
  // The pictures', about twenty screens of a stage-sized window: a level's rooms and close-ups
  // with what stands in them. 40 MiB of it are for pictures made
  // ahead and not drawn yet, which wait apart: a guess at the next view never pushes out a
  // picture that was seen. Other outputs and devices scale it (pictureBudgetFor).
  static constexpr std::size_t kPictureBudget = 72u << 20;
  static constexpr std::size_t kAheadBudget = 40u << 20;
  static constexpr std::size_t kTextBudget = 1u << 20;
  // The picture budget for an output of w x h pixels on a device with `deviceBytes` of memory
  // (0: not known): twenty screens of the output, but no more than kPictureBudget (a larger
  // screen holds fewer) nor than 1/128 of the device's memory (a phone of 4 GiB: 32 MiB).
  static std::size_t pictureBudgetFor(int w, int h, std::uint64_t deviceBytes);
  // The pixel format of an output that keeps its pixels (a window's surface): opaque pictures are
  // held in it, so that they are copied to it as they are and stretched straight onto it (in
  // another format SDL stretches through a temporary surface of the stretched size each time).
  // 0, the default: as made.
  void setOutputFormat(Uint32 format) { outputFormat_ = format; }
  // The device's memory, which bounds the picture budget (the window's; 0, the default: not known).
  void setDeviceMemory(std::uint64_t bytes);
  // Where pictures rasterised at their drawn size are kept between runs (none, the default: each
  // run rasterises them). With stand-ins on, a large picture the cache holds is read from it in
  // the frame that first shows it, exact, rather than drawn from a stand-in; the workers read
  // from it what they are asked for, and keep there all they rasterise.
  void setDiskCache(std::shared_ptr<RasterDiskCache> cache) { disk_ = std::move(cache); }
  // The part of a picture budget for pictures made ahead, in kAheadBudget's proportion.
  static std::size_t aheadBudgetOf(std::size_t budget) { return budget / (kPictureBudget >> 20) * (kAheadBudget >> 20); }

  Renderer(SDL_Renderer* renderer, const ClipLibrary& library, OutputKeeps keeps = OutputKeeps::Nothing);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Paints root and everything in it onto the current target at once; stage coordinates are
  // multiplied by the scale to give output pixels. The caller clears and presents.
  void draw(const Clip& root, double scaleX, double scaleY);

  // A frame of the window: beginFrame, then add() and the overlays, then endFrame, which paints
  // what differs from the last frame into the kept frame and copies that to the output. False
  // when nothing differs: the output was not touched and need not be presented (unless the
  // window was exposed since: then the kept frame is copied out again).
  void beginFrame(double scaleX, double scaleY);
  // The same with the stage's origin placed anywhere in the output (a window that keeps the
  // stage's aspect ratio centres it).
  void beginFrame(const Transform& stageToOutput);
  void add(const Clip& root);
  bool endFrame(Color background);
  // Copies the kept frame to the output again (after a present, the output holds no picture),
  // with the operations drawn over it; an output that keeps its pixels is only marked changed all
  // over.
  void showFrame();
  // The operations each present draws over the kept frame texture (0: it holds the whole frame).
  std::size_t liveOps() const { return liveOps_.size(); }
  // At most so many operations, covering at most 1/kLiveShareOfOutput of the output together,
  // are drawn over the kept frame at each present; more, and they are painted into it.
  static constexpr std::size_t kMostLiveOps = 16;
  static constexpr std::uint64_t kLiveShareOfOutput = 4;
  // The output rectangles that the last endFrame or showFrame changed: what a present of a
  // window surface has to send.
  const std::vector<SDL_Rect>& changed() const { return changed_; }

  // Overlays of the front end, in output pixels: part of the frame being collected, else
  // painted at once.
  void fillRect(const Rect& pixels, Color color);
  // `style.size` is in output pixels; the text is centred vertically in the box.
  void drawText(const Rect& pixels, const std::string& text, const TextStyle& style);

  // After each painted frame, the pictures of views not shown yet that the current one may lead
  // to are rasterised on a worker thread, within the picture budget. This waits until the worker
  // has finished what it was asked for (tests).
  void waitForPrefetch();
  // Between frames, when the loop would otherwise wait: takes what the workers have made, packed.
  // Their textures are made when first drawn, one pass that unpacks them (a few milliseconds for
  // a whole screen): made ahead they would hold a screen's pixels each for views that may never
  // open. Whether it took any: then the loop looks again at what is due before it waits.
  bool takeMadeAhead();

  // With stand-ins on, a frame (beginFrame .. endFrame) draws an SVG picture of more than
  // kAtOncePixels that has no raster at its size yet from a stand-in: a raster of it held at
  // another size, else a quick one of at most kStandInPixels, stretched. Its exact raster is made
  // on a worker, before any guess; when one is done the renderer pushes picturesReadyEvent() to
  // wake the window's loop, and picturesArrived() says that the next frame would change. Made
  // ahead, first for the views next to this one and then for those further off: the quick
  // stand-ins of their large pictures and their small pictures, then the exact large ones. Off
  // (the default, and for shots), a picture is rasterised in the frame that first shows it.
  static constexpr long kAtOncePixels = 256 * 256;
  static constexpr long kStandInPixels = 320 * 200;
  // The size of a quick stand-in for a picture of w x h pixels.
  static std::pair<int, int> standInSize(int w, int h);
  void setStandIns(bool on) { standIns_ = on; }
  bool picturesArrived() const { return arrived_; }

  // A picture drawn stretched from another raster while its size changed is drawn exact once
  // its size has held still for kStillAfter: if nothing else draws a frame by then, the window
  // should: in redrawInMs milliseconds (0 when that moment has passed); nullopt when no picture
  // waits so. A tween's frames come sooner and keep putting it off.
  static constexpr std::chrono::milliseconds kStillAfter{50};
  std::optional<int> redrawInMs() const;
  // Whether a frame would change now though nothing on stage has: exact pictures came, the
  // output lost its picture (SDL said so: a reset, the app back in the foreground, the window
  // shown, restored or exposed), or the moment of redrawInMs has come.
  bool frameWanted() const;
  // Pictures shown from a stand-in whose exact raster is not done yet.
  std::size_t awaitedPictures() const { return awaited_.size(); }
  // Waits until their exact rasters are done; the next frame takes them.
  void waitForAwaited();
  // The system is short of memory: lets go of every raster the last frame did not show, the
  // pictures made ahead and the documents read, all of which are made again when needed.
  void releaseMemory();
  // The type of the event pushed when an exact raster is done; 0 if SDL had none left to give.
  static Uint32 picturesReadyEvent();

  const RenderStats& stats() const { return stats_; }
  // Rasterisations held now (pictures and texts), for tests of the cache.
  std::size_t cachedRasters() const { return pictures_.size() + ahead_.size() + texts_.size(); }
  std::size_t cachedTexts() const { return texts_.size(); }
  // How often a picture has been rasterised (or loaded) to be drawn since construction, the
  // worker's work ahead not counted.
  int rasterisations() const { return rasterisations_; }

 private:
  struct Raster {
    SurfacePtr surface;
    // Its pixels packed (a worker's, the disk's): kept beside its texture, so that a picture that
    // leaves the pictures seen waits among those made ahead, a fifteenth of its size.
    std::shared_ptr<const std::string> packed;
    TexturePtr texture;
    int w = 0, h = 0;
    std::uint64_t id = 0;      // the same id, the same pixels
    bool keepSurface = false;  // a glow is worked out from it
    bool linear = false;       // the texture's filtering: on while it is drawn stretched
    bool opaque = false;       // every pixel is: drawn at full alpha it hides what lies beneath
    bool blends = true;        // the texture's blend mode: off while it is drawn opaque
    std::size_t bytes() const;
  };
  using PictureKey = std::tuple<std::string, int, int>;  // file, width, height
  // Orders picture keys and the same with the file as a string_view, which lookups take.
  struct PictureKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple<std::string_view, int, int>{std::get<0>(a), std::get<1>(a), std::get<2>(a)} <
             std::tuple<std::string_view, int, int>{std::get<0>(b), std::get<1>(b), std::get<2>(b)};
    }
  };
  struct TextLook {
    std::string text;
    int size = 0;
    bool bold = false;
    std::uint32_t rgb = 0;
    int align = 0;
    int wrap = 0;
    bool operator==(const TextLook&) const = default;
  };
  struct CachedText {
    TextLook look;
    Raster raster;
    std::size_t bytes() const { return raster.bytes(); }
  };
  // A text field by its clip; an overlay text by its box.
  using TextKey = std::tuple<const Clip*, int, int, int, int>;
  struct GlowEntry {
    std::string signature;
    Raster raster;
    SDL_Rect area{};
    std::uint64_t lastUse = 0;
  };

  void collect(const Clip& c, const Transform& parent, double alpha);
  void collectContent(const Clip& c, const Transform& t, double alpha);
  void collectPicture(const Clip& c, const Transform& t, double alpha);
  void collectTextField(const Clip& c, const Transform& t, double alpha);
  void collectGlows(const Clip& c, const Transform& t, double alpha, bool inner);
  void collectShape(const Clip& c, const Transform& t, double alpha, std::optional<SDL_Rect> clip,
                    std::vector<ShapePiece>& out);
  void addOp(Raster* raster, const SDL_Rect& dst, double alpha, bool flipX, bool flipY);
  // Marks the operations that paint opaque, once every raster of the frame is made.
  void markOpaque();

  // The raster of a picture at that pixel size, made on first use (`later`: an SVG's pixels are
  // made by rasteriseMissing, with the others the frame lacks); nullptr if it cannot be drawn.
  Raster* picture(const std::string& file, int w, int h, bool later);
  // A raster of the picture at another size to draw stretched to w x h; nullptr when none is
  // held that is large enough.
  Raster* standIn(const std::string& file, int w, int h, double mostStretch);
  // A stand-in for a picture without its exact raster, which is asked of the workers: the
  // largest raster of it held, else a quick one.
  Raster* quickStandIn(const std::string& file, int w, int h);
  // A picture made ahead, now drawn: it joins the pictures seen.
  Raster* seenFromAhead(const PictureKey& key);
  // The picture read from the cache on disk, among the pictures seen; nullptr when it holds none.
  Raster* fromDisk(const std::string& file, int w, int h);
  // Whether the drawing thread keeps a picture of w x h pixels it rasterised on disk: a large
  // one. The small ones it makes are mostly the sizes a tween passed through, which would fill
  // the folder; those the workers make ahead, at the sizes views place them, are kept.
  bool keptOnDisk(int w, int h) const { return disk_ && static_cast<long>(w) * h > kAtOncePixels; }
  // The name of a picture at w x h in the cache on disk; nullopt when there is none or its
  // document cannot be read.
  std::optional<RasterDiskCache::Key> diskKey(const std::string& file, int w, int h);
  // A texture made from packed pixels, a spare one of its size if there is one; nullptr
  // (reported) if none can be.
  TexturePtr unpackedTexture(const Raster& r);
  // Pictures leaving the caches: the pictures seen go on among those made ahead, packed; their
  // textures are kept spare for the next picture of their size.
  void evicted(const PictureKey& key, Raster& r, bool seen);
  // What the picture and text caches and the spare textures hold.
  std::size_t cachedBytes() const;
  // Whether a picture of w x h pixels is drawn from a stand-in until its raster is made.
  bool drawnFromStandIn(int w, int h) const { return standIns_ && static_cast<long>(w) * h > kAtOncePixels; }
  // The surface of the picture if a worker has it under way or waiting, taken from the workers.
  std::optional<SurfacePtr> claimFromWorkers(const std::string& file, int w, int h);
  PicturePrefetch& workers();
  void rasteriseMissing();
  SurfacePtr pictureSurface(const std::string& file, int w, int h);
  std::shared_ptr<const std::string> svgDocument(const std::string& file);
  struct PlacedText {
    Raster* raster = nullptr;
    SDL_Rect dst{};
  };
  PlacedText placeText(const TextKey& key, const std::string& text, const TextStyle& style, const Rect& box,
                       double pixelSize, double stretchX);
  SurfacePtr textSurface(const TextLook& look);
  bool ensureSurface(Raster& r, const std::function<SurfacePtr()>& remake);

  SDL_Texture* texture(Raster& r);
  // Paints the operations, each with its raster (nullptr: a fill), within region (nullopt: all).
  void paint(std::span<const DrawOp> ops, std::span<Raster* const> rasters, const std::optional<SDL_Rect>& region);
  bool frameStoreReady(int w, int h);
  // Splits the frame collected into the still layers, painted into the kept frame texture
  // (stillOps_), and the live ones, drawn over it at each present (liveOps_); the regions of the
  // texture to repaint. `same`: the frame paints what the last did.
  std::vector<SDL_Rect> splitLayers(bool same);
  void finishDrawing(bool keepList);
  bool takePrefetched();  // whether it took any
  Raster rasterOf(PicturePrefetch::Done& done);  // takes its surface
  static int watchEvents(void* self, SDL_Event* e);
  void recoverFromResets();
  void requestPrefetch(const Clip& root);
  // Every large picture the game places, at the size it would be drawn in this output, as far
  // down its symbols as kMaxPrefetchPlacements lets the walk go: what the disk is filled with
  // in the background, after what the views near this one need.
  std::vector<PictureKey> gamePictures(const Clip& root) const;
  void fitBudgetTo(int w, int h);  // the picture caches' budget for an output of that size

  SDL_Renderer* renderer_;
  const OutputKeeps keeps_;
  const ClipLibrary& library_;
  TextRaster text_;
  double scaleX_ = 1, scaleY_ = 1;
  double originX_ = 0, originY_ = 0;  // where the stage's (0, 0) lies in the output
  std::optional<SDL_Rect> clip_;
  SDL_Rect output_{};
  std::uint64_t drawNumber_ = 0;
  std::uint64_t nextId_ = 1;
  int rasterisations_ = 0;
  std::uint64_t deviceBytes_ = 0;        // the device's memory, 0 when not known
  Uint32 outputFormat_ = 0;              // of an output that keeps its pixels, 0 when not known
  std::pair<int, int> budgetFor_{0, 0};  // the output size the picture budget was fitted to

  // The drawing being collected and the last frame painted.
  bool collecting_ = false;
  const Clip* root_ = nullptr;  // the tree of the frame being collected
  std::vector<DrawOp> ops_, lastOps_;
  // The pixel size of each picture clip drawn in this frame and in the last.
  std::unordered_map<const Clip*, std::pair<int, int>> pictureSizes_, lastPictureSizes_;
  std::vector<Raster*> opRasters_;  // beside ops_; nullptr for fills
  TexturePtr frame_;                // the kept frame of the window, unless the output keeps it
  int frameW_ = 0, frameH_ = 0;
  bool frameKept_ = false;          // the kept frame holds what lastOps_ paints
  // The kept frame texture holds the operations of lastOps_ not marked in lastLive_; the others,
  // liveOps_, are drawn over it at each present from the rasters of frame liveDraw_ (the last one
  // collected). lastChanged_ marks those of lastOps_ that were new in their frame.
  std::vector<bool> lastLive_, lastChanged_;
  std::vector<DrawOp> liveOps_, stillOps_;
  std::vector<Raster*> liveRasters_, stillRasters_;
  std::uint64_t liveDraw_ = 0;
  std::vector<SDL_Rect> changed_;
  std::chrono::steady_clock::time_point frameStart_;
  RenderStats stats_;
  // Set by SDL's events: the kept frame or every texture lost, the window to be shown again.
  std::atomic<bool> targetsLost_{false}, texturesLost_{false}, exposed_{false};

  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> svgText_;  // by picture file
  std::map<std::string, std::uint64_t, std::less<>> documentKeys_;  // the disk cache's names of svgText_
  std::shared_ptr<RasterDiskCache> disk_;
  std::set<std::string, std::less<>> broken_;  // files that cannot be drawn
  LruCache<PictureKey, Raster, PictureKeyLess> pictures_{kPictureBudget - kAheadBudget};
  LruCache<PictureKey, Raster, PictureKeyLess> ahead_{kAheadBudget};  // made ahead, not drawn yet
  // Textures of large pictures gone from the caches, for the next of their size and format: a
  // new texture is a fresh allocation that the system clears page by page, which at a phone's
  // size costs more than unpacking the picture. A room's backdrop and its close-ups share a size.
  struct Spare {
    TexturePtr texture;
    int w = 0, h = 0;
    Uint32 format = 0;
  };
  static constexpr std::size_t kSpareTextures = 1;
  std::vector<Spare> spares_;  // oldest first
  struct Missing {
    Raster* raster;
    std::string file;
    std::shared_ptr<const std::string> document;
    std::optional<RasterDiskCache::Key> diskKey;
  };
  std::vector<Missing> missing_;     // pictures of the frame being collected still to rasterise
  std::vector<PictureKey> failed_;   // pictures that could not be drawn, out of the cache after the frame
  LruCache<TextKey, CachedText> texts_{kTextBudget};
  std::map<std::pair<const Clip*, std::size_t>, GlowEntry> glows_;  // by clip and filter

  bool standIns_ = false;
  // Pictures drawn from a stand-in whose exact raster is on its way, by when it was first asked for.
  std::map<PictureKey, std::chrono::steady_clock::time_point, PictureKeyLess> awaited_;
  bool standInInFrame_ = false;   // the frame being collected draws a stand-in
  bool resizedInFrame_ = false;   // ... or a picture stretched because its size changed
  std::optional<std::chrono::steady_clock::time_point> redrawAt_;
  std::atomic<bool> arrived_{false};  // a worker finished an awaited raster since the last take

  std::unique_ptr<PicturePrefetch> prefetch_;
  std::uint64_t prefetchView_ = 0;  // the view whose neighbours were last asked for
  std::vector<PictureKey> diskFill_;      // gamePictures() the disk may still lack
  std::pair<int, int> diskFillFor_{0, 0};  // the output size they were worked out for
};

// Nearest whole pixels of a rectangle of output coordinates: edges round, so that pictures that
// touch on the stage touch on screen. Edges are clamped to +-kMaxPixelEdge (NaN counts as 0), so
// that widths and sums of edges always fit in an int.
inline constexpr int kMaxPixelEdge = 1 << 28;
SDL_Rect pixelRect(const Rect& r);

}  // namespace lockroom

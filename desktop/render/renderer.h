#pragma once

// Draws a clip tree with an SDL renderer: the window's and the software one of shots.
//
// Clips are drawn in stacking order (bottom first); hidden clips and everything in them are
// skipped; alpha multiplies down the tree; a clip with a mask shows its children only inside
// that rectangle; glow filters draw a halo of the clip's shape. SVG pictures are rasterised at
// exactly the pixel size they cover and kept as textures until that size changes; PNG pictures
// are loaded once and stretched; rendered texts are kept like pictures. A text field is drawn in
// its box, aligned left, centred or right and centred vertically; a box with room for two lines
// or more wraps its text at the box width. A missing or unreadable picture draws nothing
// and is reported once on standard error.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "desktop/render/glow.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/render/text_raster.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const ClipLibrary& library);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws root and everything in it; stage coordinates are multiplied by the scale to give
  // output pixels. The caller clears and presents.
  void draw(const Clip& root, double scaleX, double scaleY);

  // Overlays of the front end, in output pixels.
  void fillRect(const Rect& pixels, Color color);
  // `style.size` is in output pixels; the text is centred vertically in the box.
  void drawText(const Rect& pixels, const std::string& text, const TextStyle& style);

  // Rasterisations held now (pictures and texts), for tests of the cache.
  std::size_t cachedRasters() const { return pictures_.size() + texts_.size(); }
  // How often a picture has been rasterised (or loaded) since construction.
  int rasterisations() const { return rasterisations_; }

 private:
  struct Raster {
    SurfacePtr surface;
    TexturePtr texture;
    std::uint64_t id = 0;       // distinguishes rasters for the glow cache
    std::uint64_t lastUse = 0;  // draw number
  };
  using PictureKey = std::tuple<std::string, int, int>;  // file, width, height
  using TextKey = std::tuple<std::string, int, bool, std::uint32_t, int, int>;  // text, size, bold, rgb, align, wrap
  struct GlowEntry {
    std::string signature;
    SurfacePtr surface;
    TexturePtr texture;
    SDL_Rect area{};
    std::uint64_t lastUse = 0;
  };

  void drawClip(const Clip& c, const Transform& parent, double alpha);
  void drawContent(const Clip& c, const Transform& t, double alpha);
  void drawPicture(const Clip& c, const Transform& t, double alpha);
  void drawTextField(const Clip& c, const Transform& t, double alpha);
  void drawGlows(const Clip& c, const Transform& t, double alpha, bool inner);
  int glowMargin(const Clip& c, bool inner) const;
  void collectShape(const Clip& c, const Transform& t, double alpha, std::optional<SDL_Rect> clip,
                    std::vector<ShapePiece>& out);

  // The raster of a picture at that pixel size, made on first use; nullptr if it cannot be drawn.
  Raster* picture(const std::string& file, int w, int h);
  struct PlacedText {
    Raster* raster = nullptr;
    SDL_Rect dst{};
  };
  PlacedText placeText(const std::string& text, const TextStyle& style, const Rect& box,
                       double pixelSize, double stretchX);
  SDL_Texture* texture(Raster& r);
  void blit(Raster& r, const SDL_Rect& dst, double alpha, bool flipX, bool flipY);
  void setClip(const std::optional<SDL_Rect>& clip);
  bool visibleOnOutput(const SDL_Rect& r) const;
  void trimCaches();

  SDL_Renderer* renderer_;
  const ClipLibrary& library_;
  TextRaster text_;
  double scaleX_ = 1, scaleY_ = 1;
  std::optional<SDL_Rect> clip_;
  SDL_Rect output_{};
  std::uint64_t drawNumber_ = 0;
  std::uint64_t nextId_ = 1;
  int rasterisations_ = 0;

  std::map<std::string, std::string, std::less<>> svgText_;  // file contents by picture file
  std::set<std::string, std::less<>> broken_;                // files that cannot be drawn
  std::map<PictureKey, Raster> pictures_;
  std::map<TextKey, Raster> texts_;
  std::map<std::pair<const Clip*, std::size_t>, GlowEntry> glows_;  // by clip and filter
};

// Nearest whole pixels of a rectangle of output coordinates: edges round, so that pictures that
// touch on the stage touch on screen. Edges are clamped to +-kMaxPixelEdge (NaN counts as 0), so
// that widths and sums of edges always fit in an int.
inline constexpr int kMaxPixelEdge = 1 << 28;
SDL_Rect pixelRect(const Rect& r);

}  // namespace lockroom

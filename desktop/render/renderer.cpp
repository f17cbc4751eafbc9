#include "desktop/render/renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include <SDL_image.h>

#include "desktop/render/svg_raster.h"
#include "platform/runtime/report.h"

namespace lockroom {

namespace {

// Rasters kept beyond those of the last draw, counted in pixels and in entries.
constexpr long long kRasterPixelBudget = 24LL * 1024 * 1024;
constexpr std::size_t kRasterEntryBudget = 600;
// A picture larger than this on either side is not rasterised.
constexpr int kMaxRasterSide = 8192;

std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream text;
  text << in.rdbuf();
  ok = !in.bad();
  return text.str();
}

std::optional<SDL_Rect> intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out;
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{b.x, b.y, 0, 0};
  return out;
}

bool emptyRect(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect grow(const SDL_Rect& r, int dx, int dy) { return {r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  if (emptyRect(a)) return b;
  if (emptyRect(b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

long long pixelsOf(const SurfacePtr& s) { return s ? static_cast<long long>(s->w) * s->h : 0; }

Uint8 alphaByte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }

}  // namespace

namespace {

int pixelEdge(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLimit = kMaxPixelEdge;
  return static_cast<int>(std::floor(std::clamp(v + 0.5, -kLimit, kLimit)));
}

}  // namespace

SDL_Rect pixelRect(const Rect& r) {
  const int x0 = pixelEdge(r.x);
  const int y0 = pixelEdge(r.y);
  const int x1 = pixelEdge(r.x + r.w);
  const int y1 = pixelEdge(r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Renderer::Renderer(SDL_Renderer* renderer, const ClipLibrary& library)
    : renderer_(renderer), library_(library) {}

Renderer::~Renderer() = default;

void Renderer::draw(const Clip& root, double scaleX, double scaleY) {
  ++drawNumber_;
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  output_ = {0, 0, w, h};
  setClip(std::nullopt);
  drawClip(root, Transform{scaleX, scaleY, 0, 0}, 1.0);
  setClip(std::nullopt);
  trimCaches();
}

void Renderer::drawClip(const Clip& c, const Transform& parent, double parentAlpha) {
  if (!c.visible()) return;
  const Transform t = parent.then(c.x(), c.y(), c.scaleX(), c.scaleY());
  const double alpha = parentAlpha * c.alpha();
  if (alpha <= 0) return;
  const auto& filters = c.filters();
  const bool knockout = std::any_of(filters.begin(), filters.end(), [](const Glow& g) { return g.knockout; });
  if (!filters.empty()) drawGlows(c, t, alpha, false);
  if (!knockout) drawContent(c, t, alpha);
  if (!filters.empty()) drawGlows(c, t, alpha, true);
}

void Renderer::drawContent(const Clip& c, const Transform& t, double alpha) {
  if (c.isPicture()) return drawPicture(c, t, alpha);
  if (c.isText()) return drawTextField(c, t, alpha);
  const auto saved = clip_;
  if (c.mask()) {
    const auto cut = intersect(clip_, pixelRect(t.apply(*c.mask())));
    if (emptyRect(*cut)) return;
    setClip(cut);
  }
  for (const auto& child : c.children()) drawClip(*child, t, alpha);
  if (c.mask()) setClip(saved);
}

bool Renderer::visibleOnOutput(const SDL_Rect& r) const {
  SDL_Rect seen;
  if (!SDL_IntersectRect(&r, &output_, &seen)) return false;
  return !clip_ || SDL_HasIntersection(&seen, &*clip_);
}

void Renderer::drawPicture(const Clip& c, const Transform& t, double alpha) {
  const SDL_Rect dst = pixelRect(t.apply(c.box()));
  if (emptyRect(dst) || !visibleOnOutput(dst)) return;
  if (Raster* r = picture(c.pictureFile(), dst.w, dst.h)) blit(*r, dst, alpha, t.sx < 0, t.sy < 0);
}

void Renderer::drawTextField(const Clip& c, const Transform& t, double alpha) {
  if (c.text().empty() || t.sy == 0) return;
  const auto& style = c.textStyle();
  const auto placed = placeText(c.text(), style, t.apply(c.box()), style.size * std::abs(t.sy),
                                std::abs(t.sx / t.sy));
  if (placed.raster && visibleOnOutput(placed.dst))
    blit(*placed.raster, placed.dst, alpha * style.color.alpha, false, false);
}

namespace {

bool isPng(std::string_view file) {
  if (file.size() < 4) return false;
  std::string ext(file.substr(file.size() - 4));
  for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".png";
}

}  // namespace

Renderer::Raster* Renderer::picture(const std::string& file, int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  // A PNG has one raster at its own size, stretched when drawn; an SVG one a size.
  const bool png = isPng(file);
  const PictureKey key{file, png ? 0 : w, png ? 0 : h};
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.lastUse = drawNumber_;
    return &it->second;
  }
  if (broken_.count(file)) return nullptr;
  if (!png && (w > kMaxRasterSide || h > kMaxRasterSide)) {
    reportOnce("picture \"" + file + "\" is too large to draw at " + std::to_string(w) + " x " +
               std::to_string(h) + " pixels");
    return nullptr;
  }
  const std::string path = library_.artFolder().empty() ? file : library_.artFolder() + "/" + file;
  SurfacePtr surface;
  std::string error;
  if (png) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (loaded) surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), kPixelFormat, 0));
    if (!surface) error = IMG_GetError();
  } else {
    auto text = svgText_.find(file);
    if (text == svgText_.end()) {
      bool ok = false;
      std::string contents = readFile(path, ok);
      if (!ok) {
        reportOnce("picture \"" + file + "\" cannot be read from " + path);
        broken_.insert(file);
        return nullptr;
      }
      text = svgText_.emplace(file, std::move(contents)).first;
    }
    surface = rasteriseSvg(text->second, w, h, error);
    if (!surface) svgText_.erase(text);
  }
  ++rasterisations_;
  if (!surface) {
    reportOnce("picture \"" + file + "\" cannot be drawn (" + path + "): " + error);
    broken_.insert(file);
    return nullptr;
  }
  Raster& r = pictures_[key];
  r.surface = std::move(surface);
  r.id = nextId_++;
  r.lastUse = drawNumber_;
  return &r;
}

Renderer::PlacedText Renderer::placeText(const std::string& text, const TextStyle& style, const Rect& box,
                                         double pixelSize, double stretchX) {
  const int size = static_cast<int>(std::lround(pixelSize));
  if (text.empty() || size < 1 || stretchX <= 0) return {};
  const SDL_Rect b = pixelRect(box);
  // A box with room for two lines or more is a multi-line field: its lines wrap at its width.
  const int skip = text_.lineSkip(size, style.bold);
  const int wrap =
      skip > 0 && b.h >= 2 * skip ? static_cast<int>(std::clamp(b.w / stretchX, 1.0, double{kMaxPixelEdge})) : 0;
  const TextKey key{text, size, style.bold, style.color.rgb & 0xFFFFFF, static_cast<int>(style.align), wrap};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Raster r;
    r.surface = text_.render(text, size, style.bold, style.color.rgb, style.align, wrap);
    if (!r.surface) return {};
    r.id = nextId_++;
    it = texts_.emplace(key, std::move(r)).first;
  }
  Raster& r = it->second;
  r.lastUse = drawNumber_;
  const int w = static_cast<int>(std::lround(r.surface->w * stretchX));
  const int h = r.surface->h;
  int x = b.x;
  if (style.align == TextAlign::Centre) x = b.x + (b.w - w) / 2;
  if (style.align == TextAlign::Right) x = b.x + b.w - w;
  return {&r, SDL_Rect{x, b.y + (b.h - h) / 2, w, h}};
}

SDL_Texture* Renderer::texture(Raster& r) {
  if (!r.texture && r.surface) {
    r.texture.reset(SDL_CreateTextureFromSurface(renderer_, r.surface.get()));
    if (!r.texture) {
      reportOnce(std::string("a texture cannot be made: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture.get(), SDL_ScaleModeLinear);
  }
  return r.texture.get();
}

void Renderer::blit(Raster& r, const SDL_Rect& dst, double alpha, bool flipX, bool flipY) {
  SDL_Texture* tex = texture(r);
  if (!tex) return;
  SDL_SetTextureAlphaMod(tex, alphaByte(alpha));
  if (flipX || flipY) {
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
  }
}

void Renderer::setClip(const std::optional<SDL_Rect>& clip) {
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

// --- glows ---

int Renderer::glowMargin(const Clip& c, bool inner) const {
  int margin = 0;
  for (const auto& g : c.filters()) {
    if (g.inner != inner) continue;
    const int passes = std::clamp(g.quality, 1, 3);
    margin = std::max({margin, blurRadius(g.blurX, scaleX_) * passes, blurRadius(g.blurY, scaleY_) * passes});
  }
  return margin + 1;
}

void Renderer::collectShape(const Clip& c, const Transform& t, double alpha, std::optional<SDL_Rect> clip,
                            std::vector<ShapePiece>& out) {
  if (c.isPicture()) {
    const SDL_Rect dst = pixelRect(t.apply(c.box()));
    if (emptyRect(dst)) return;
    if (Raster* r = picture(c.pictureFile(), dst.w, dst.h))
      out.push_back({r->surface.get(), dst, t.sx < 0, t.sy < 0, alpha, clip, r->id});
    return;
  }
  if (c.isText()) {
    if (c.text().empty() || t.sy == 0) return;
    const auto& style = c.textStyle();
    const auto placed = placeText(c.text(), style, t.apply(c.box()), style.size * std::abs(t.sy),
                                  std::abs(t.sx / t.sy));
    if (placed.raster)
      out.push_back({placed.raster->surface.get(), placed.dst, false, false, alpha * style.color.alpha, clip,
                     placed.raster->id});
    return;
  }
  if (c.mask()) {
    clip = intersect(clip, pixelRect(t.apply(*c.mask())));
    if (emptyRect(*clip)) return;
  }
  for (const auto& child : c.children()) {
    if (!child->visible() || child->alpha() <= 0) continue;
    collectShape(*child, t.then(child->x(), child->y(), child->scaleX(), child->scaleY()),
                 alpha * child->alpha(), clip, out);
  }
}

void Renderer::drawGlows(const Clip& c, const Transform& t, double alpha, bool inner) {
  const auto& filters = c.filters();
  if (std::none_of(filters.begin(), filters.end(), [&](const Glow& g) { return g.inner == inner; })) return;

  const int margin = glowMargin(c, inner);
  std::vector<ShapePiece> pieces;
  collectShape(c, t, 1.0, std::nullopt, pieces);
  // Pieces far off the output cannot throw a glow onto it.
  const SDL_Rect reach = grow(output_, margin, margin);
  std::erase_if(pieces, [&](const ShapePiece& p) { return !SDL_HasIntersection(&p.dst, &reach); });
  SDL_Rect bounds{};
  for (const auto& p : pieces) bounds = unite(bounds, p.dst);
  if (emptyRect(bounds)) return;

  std::ostringstream shape;
  for (const auto& p : pieces) {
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
    if (!SDL_IntersectRect(&area, &reach, &area)) continue;

    std::ostringstream sig;
    sig << area.x << ',' << area.y << ',' << area.w << ',' << area.h << '|' << g.color.rgb << ','
        << g.color.alpha << ',' << rx << ',' << ry << ',' << g.strength << ',' << passes << ','
        << g.inner << g.knockout << '|' << shape.str();

    GlowEntry& e = glows_[{&c, i}];
    e.lastUse = drawNumber_;
    if (e.signature != sig.str() || !e.surface) {
      e.signature = sig.str();
      e.texture.reset();
      e.area = area;
      e.surface = glowSurface(shapeCoverage(pieces, area), area.w, area.h, g, rx, ry);
      if (e.surface) {
        e.texture.reset(SDL_CreateTextureFromSurface(renderer_, e.surface.get()));
        if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
      }
    }
    if (!e.texture) continue;
    SDL_SetTextureAlphaMod(e.texture.get(), alphaByte(alpha));
    SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &e.area);
  }
}

// --- overlays ---

void Renderer::fillRect(const Rect& pixels, Color color) {
  const SDL_Rect r = pixelRect(pixels);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r(), color.g(), color.b(), alphaByte(color.alpha));
  SDL_RenderFillRect(renderer_, &r);
}

void Renderer::drawText(const Rect& pixels, const std::string& text, const TextStyle& style) {
  const auto placed = placeText(text, style, pixels, style.size, 1.0);
  if (placed.raster) blit(*placed.raster, placed.dst, style.color.alpha, false, false);
}

// --- caches ---

void Renderer::trimCaches() {
  std::erase_if(glows_, [&](const auto& entry) { return entry.second.lastUse != drawNumber_; });

  struct Candidate {
    std::uint64_t lastUse;
    long long pixels;
    std::optional<decltype(pictures_)::iterator> picture;
    std::optional<decltype(texts_)::iterator> text;
  };
  long long total = 0;
  std::vector<Candidate> unused;
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
    total += pixelsOf(it->second.surface);
    if (it->second.lastUse != drawNumber_) unused.push_back({it->second.lastUse, pixelsOf(it->second.surface), it, {}});
  }
  for (auto it = texts_.begin(); it != texts_.end(); ++it) {
    total += pixelsOf(it->second.surface);
    if (it->second.lastUse != drawNumber_) unused.push_back({it->second.lastUse, pixelsOf(it->second.surface), {}, it});
  }
  std::size_t entries = pictures_.size() + texts_.size();
  if (total <= kRasterPixelBudget && entries <= kRasterEntryBudget) return;
  std::sort(unused.begin(), unused.end(), [](const Candidate& a, const Candidate& b) { return a.lastUse < b.lastUse; });
  for (const auto& u : unused) {
    if (total <= kRasterPixelBudget && entries <= kRasterEntryBudget) break;
    total -= u.pixels;
    --entries;
    if (u.picture) pictures_.erase(*u.picture);
    if (u.text) texts_.erase(*u.text);
  }
}

}  // namespace lockroom

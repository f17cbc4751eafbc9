#pragma once

// Small clip trees built in code over a folder of tiny SVG pictures, drawn and read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "desktop/render/renderer.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/render/shot.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/stage.h"
#include "tests/support/indexed_folder.h"

namespace lockroom::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Read-back pixels of a drawn picture.
class Image {
 public:
  explicit Image(SurfacePtr s) : s_(std::move(s)) {}
  bool valid() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  Rgba at(int x, int y) const {
    const Uint32 v = pixelAt(*s_, x, y);
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>(v & 0xFF), static_cast<int>(v >> 24)};
  }
  const SDL_Surface& surface() const { return *s_; }

 private:
  SurfacePtr s_;
};

// Pixels of two images of the same size that differ at all.
inline long long differing(const Image& a, const Image& b) {
  long long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((pixelAt(a.surface(), x, y) & 0xFFFFFF) != (pixelAt(b.surface(), x, y) & 0xFFFFFF)) ++n;
  return n;
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline Rgba rgb(std::uint32_t v) {
  return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF), 255};
}

inline const Rgba kBackground = rgb(kStageBackground.rgb);
inline const Rgba kRed = rgb(0xFF0000);
inline const Rgba kGreen = rgb(0x00FF00);
inline const Rgba kBlue = rgb(0x0000FF);
inline const Rgba kWhite = rgb(0xFFFFFF);

// The colour of `top` laid over `under` with opacity a.
inline Rgba over(const Rgba& top, const Rgba& under, double a) {
  auto mix = [&](int t, int u) { return static_cast<int>(std::lround(t * a + u * (1 - a))); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

inline std::string solidSvg(const std::string& colour) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
         "<rect width=\"10\" height=\"10\" fill=\"" + colour + "\"/></svg>";
}

// A folder of pictures: solid squares, a two-coloured one (green left, blue right) and a disc;
// text fields draw in the shipped fonts.
class ArtFolder : public test::IndexedFolder {
 public:
  ArtFolder() : IndexedFolder("lockroom-render-") {
    linkFonts();
    write("red.svg", solidSvg("#ff0000"));
    write("green.svg", solidSvg("#00ff00"));
    write("blue.svg", solidSvg("#0000ff"));
    write("white.svg", solidSvg("#ffffff"));
    write("halves.svg",
          "<?xml version=\"1.0\"?>\n<!-- left green, right blue -->\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
          "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>"
          "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
    write("disc.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
          "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#ff0000\"/></svg>");
  }
};

inline Placement pictureAt(const std::string& file, Rect box, std::string name = {}) {
  Placement p;
  p.kind = Placement::Kind::Picture;
  p.name = std::move(name);
  p.file = file;
  p.bounds = box;
  return p;
}

inline Placement textAt(const std::string& text, Rect box, TextStyle style, std::string name = "label") {
  Placement p;
  p.kind = Placement::Kind::Text;
  p.name = std::move(name);
  p.text = text;
  p.bounds = box;
  p.style = style;
  return p;
}

inline Placement instanceOf(const std::string& symbol, std::string name, double x = 0, double y = 0) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.symbol = symbol;
  p.name = std::move(name);
  p.x = x;
  p.y = y;
  return p;
}

inline SymbolDef symbolOf(const std::string& name, std::vector<Placement> placements) {
  SymbolDef def;
  def.name = name;
  def.placements = std::move(placements);
  return def;
}

// A software renderer drawing onto a w x h surface, kept between draws.
class Canvas {
 public:
  // `keeps`: whether the canvas stands for an output that keeps its pixels between frames (a
  // window surface) or one that holds nothing to rely on (a GPU's back buffer, which frame()
  // scribbles over before each frame).
  // `format`: the surface's pixel format, which the renderer is told of when it is not its own
  // (as a window's surface, commonly without alpha).
  Canvas(int w, int h, const ClipLibrary& library, OutputKeeps keeps = OutputKeeps::Nothing,
         Uint32 format = kPixelFormat)
      : target_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
        sdl_(SDL_CreateSoftwareRenderer(target_.get())),
        keeps_(keeps),
        renderer_(sdl_.get(), library, keeps) {
    if (format != kPixelFormat) renderer_.setOutputFormat(format);
  }

  // Clears to the stage background, draws root and returns a copy of the pixels.
  Image draw(const Clip& root, double sx, double sy) {
    SDL_SetRenderDrawColor(sdl_.get(), static_cast<Uint8>(kBackground.r), static_cast<Uint8>(kBackground.g),
                           static_cast<Uint8>(kBackground.b), 255);
    SDL_RenderClear(sdl_.get());
    renderer_.draw(root, sx, sy);
    SDL_RenderFlush(sdl_.get());
    return Image(SurfacePtr(SDL_ConvertSurfaceFormat(target_.get(), kPixelFormat, 0)));
  }
  // A frame as the window paints it: only what changed since the last one. The pixels, and
  // whether anything was painted.
  std::pair<Image, bool> frame(const Clip& root) {
    if (keeps_ == OutputKeeps::Nothing) SDL_FillRect(target_.get(), nullptr, 0xFFFF00FF);
    renderer_.beginFrame(1, 1);
    renderer_.add(root);
    const bool painted = renderer_.endFrame(kStageBackground);
    SDL_RenderFlush(sdl_.get());
    return {Image(SurfacePtr(SDL_ConvertSurfaceFormat(target_.get(), kPixelFormat, 0))), painted};
  }
  Renderer& renderer() { return renderer_; }

 private:
  SurfacePtr target_;
  RendererPtr sdl_;
  OutputKeeps keeps_;
  Renderer renderer_;
};

// A library over the art folder, a stage, and the root clip once made.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() { reopenArt(); }
  // The library reads the folder as its index now lists it.
  void reopenArt() { library_.useAssets(art_.open().source); }

  void add(SymbolDef def) { ASSERT_TRUE(library_.add(std::move(def))); }
  Clip& make(const std::string& symbol) {
    root_ = library_.create(stage_, symbol, "root");
    EXPECT_TRUE(root_) << symbol;
    stage_.setRoot(root_);
    return *root_;
  }
  Clip& clip(const std::string& path) {
    Clip* c = root_->find(path);
    EXPECT_TRUE(c) << path;
    return *c;
  }

  // "Window": a disc 200 pixels across ("Porthole", at 20, 20) seen through a 150 x 150 mask.
  void addPortholeWindow() {
    add(symbolOf("Porthole", {pictureAt("disc.svg", {0, 0, 200, 200}, "disc")}));
    SymbolDef window = symbolOf("Window", {instanceOf("Porthole", "inside", 20, 20)});
    window.mask = Rect{0, 0, 150, 150};
    add(window);
  }

  // The root drawn by renderShot and read back from its PNG.
  Image shot() {
    const std::string png = art_.file("shot-" + std::to_string(shots_++) + ".png");
    std::string error;
    EXPECT_TRUE(renderShot(*root_, library_, png, error)) << error;
    SurfacePtr loaded(IMG_Load(png.c_str()));
    EXPECT_TRUE(loaded) << IMG_GetError();
    if (!loaded) return Image(nullptr);
    return Image(SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), kPixelFormat, 0)));
  }

  // The root drawn at a scale onto a fresh software renderer of w x h pixels.
  Image drawScaled(int w, int h, double sx, double sy);

  ArtFolder art_;
  ClipLibrary library_;
  Stage stage_;
  Clip::Ptr root_;
  int shots_ = 0;
};

inline Image RenderTest::drawScaled(int w, int h, double sx, double sy) {
  Canvas canvas(w, h, library_);
  return canvas.draw(*root_, sx, sy);
}

}  // namespace lockroom::test

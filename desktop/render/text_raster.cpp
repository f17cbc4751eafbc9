/*
 * Draws strings into surfaces of kPixelFormat with SDL2_ttf. render() and lineSkip() both get
 * their font from font(), which keeps one open font per pixel size and weight and takes the file's
 * bytes from fontBytes(). Open fonts go on reading those bytes, so fontFiles_ has to outlive the
 * fonts in fonts_.
 */
#include "desktop/render/text_raster.h"

#include "platform/runtime/report.h"

namespace lockroom {

namespace {
// Fonts of sizes no longer drawn pile up when the window is resized; past this many the least
// likely to come back (all of them) are closed.
constexpr std::size_t kMaxFonts = 48;
}  // namespace

TextRaster::TextRaster(const ClipLibrary& library) : library_(library) {
  ready_ = TTF_Init() == 0;
  if (!ready_) reportOnce(std::string("text fields cannot be drawn: ") + TTF_GetError());
}

// Fonts are closed before TTF_Quit, which must come last, and while fontFiles_, destroyed after
// this body, still holds their bytes.
TextRaster::~TextRaster() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  if (ready_) TTF_Quit();
}

TTF_Font* TextRaster::font(int pixelSize, bool bold) {
  if (!ready_ || pixelSize <= 0) return nullptr;
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Emptying the cache invalidates every TTF_Font* handed out before, so callers ask again for
  // each use and keep none.
  if (fonts_.size() >= kMaxFonts) {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  const std::string* bytes = fontBytes(bold);
  TTF_Font* f = nullptr;
  if (bytes) {
    // The 1 makes SDL_ttf free the RWops, even when opening fails; the bytes behind it are not
    // copied.
    f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!f) reportOnce(std::string("font ") + (bold ? kBoldFontFile : kRegularFontFile) + " cannot be opened: " + TTF_GetError());
  }
  // A failure is stored as nullptr too, so that size is not tried again until the cache is
  // emptied.
  fonts_[key] = f;
  return f;
}

const std::string* TextRaster::fontBytes(bool bold) {
  std::optional<std::string>& file = fontFiles_[bold ? 1 : 0];
  if (!file) {
    AssetBytes read = library_.assets().read(bold ? kBoldFontFile : kRegularFontFile);
    if (!read.ok()) reportOnce("text fields cannot be drawn: " + read.error);
    file = std::move(read.bytes);
  }
  return file->empty() ? nullptr : &*file;
}

int TextRaster::lineSkip(int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  return f ? TTF_FontLineSkip(f) : 0;
}

SurfacePtr TextRaster::render(const std::string& text, int pixelSize, bool bold, std::uint32_t rgb,
                              TextAlign align, int wrapWidth) {
  if (text.empty()) return nullptr;
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return nullptr;
  // Takes rgb as 0xRRGGBB, the casts keeping the low eight bits: 0xFF8000 gives 255, 128, 0.
  const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                        static_cast<Uint8>(rgb), 255};
  SurfacePtr raw;
  const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
  if (multiLine) {
    TTF_SetFontWrappedAlign(f, align == TextAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    // Width 0 breaks at newlines only; a negative one would turn into a huge Uint32, hence the
    // max.
    raw.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color,
                                             static_cast<Uint32>(std::max(wrapWidth, 0))));
  } else {
    raw.reset(TTF_RenderUTF8_Blended(f, text.c_str(), color));
  }
  if (!raw) {
    reportOnce("text \"" + text + "\" cannot be drawn: " + TTF_GetError());
    return nullptr;
  }
  if (raw->format->format == kPixelFormat) return raw;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), kPixelFormat, 0));
}

}  // namespace lockroom

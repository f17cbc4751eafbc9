#pragma once

// Text fields drawn with SDL2_ttf in DejaVu Sans (regular and bold), one font per pixel size.
// The fonts are assets of the art, read once and kept in memory while fonts use them.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "desktop/render/sdl_handles.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/geometry.h"
#include "platform/runtime/symbol.h"

namespace lockroom {

inline constexpr const char* kRegularFontFile = "fonts/DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "fonts/DejaVuSans-Bold.ttf";

class TextRaster {
 public:
  explicit TextRaster(const ClipLibrary& library);
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // The text in `color` (alpha left to the caller) at `pixelSize`; lines break at newlines and,
  // when wrapWidth > 0, where a line would grow wider than wrapWidth. Lines of a wrapped text
  // are aligned with `align`. nullptr for an empty text or a font that cannot be opened.
  SurfacePtr render(const std::string& text, int pixelSize, bool bold, std::uint32_t rgb,
                    TextAlign align, int wrapWidth);
  // Distance between two lines' baselines at this size, 0 without a font.
  int lineSkip(int pixelSize, bool bold);

 private:
  TTF_Font* font(int pixelSize, bool bold);
  // The bytes of a font file; nullptr (reported once) when it cannot be read.
  const std::string* fontBytes(bool bold);

  const ClipLibrary& library_;
  bool ready_ = false;
  std::optional<std::string> fontFiles_[2];  // regular, bold; an empty string: unreadable
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace lockroom

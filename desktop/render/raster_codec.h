#pragma once

// A lossless packing of ARGB8888 rasters for keeping them on disk, made to be unpacked at about
// the speed of a copy: drawn pictures are mostly flat colours, edges and gradients that run
// straight down, so each row is told as runs of one colour, stretches the same as the row above
// and the pixels between them as they are. A 2400 x 1080 shot of a room, packed this way in a
// trial, came to about a fifteenth of its 10 MB.

#include <cstdint>
#include <string>
#include <string_view>

#include <SDL.h>

#include "desktop/render/sdl_handles.h"

namespace lockroom {

// The packed pixels of an ARGB8888 surface (its size is not in them).
std::string packPixels(const SDL_Surface& surface);

// Unpacks the w x h pixels that `packed` tells into rows of `pitch` bytes at `pixels` (a texture's
// locked pixels, a surface's). False when `packed` is not the packing of pixels of that size (cut
// short, too long, or a stretch running off its row): what is read from disk is checked, never
// trusted; the pixels are then left partly written.
bool unpackPixels(std::string_view packed, int w, int h, void* pixels, int pitch);

// The same into a new surface of `format` (ARGB8888, or the RGB888 of an output without alpha,
// whose pixels are laid out alike: only for an opaque raster); nullptr when it is not one.
SurfacePtr unpackPixels(std::string_view packed, int w, int h, Uint32 format = kPixelFormat);

}  // namespace lockroom

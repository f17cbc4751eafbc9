#pragma once

// SVG pictures rasterised by SDL2_image at exactly the pixel size they cover on screen.

#include <optional>
#include <string>
#include <string_view>

#include "desktop/render/sdl_handles.h"

namespace lockroom {

// Why SDL_image would misread the document, or nothing. It takes the size from the last <svg>
// element it meets (even one in a comment), reads the text only up to a NUL byte, ends a tag at
// its first '>', stops reading attributes at a name it cannot read, and leaks the parsed picture
// when the size it finds is not positive. Its rasteriser reads past the end of a gradient of one
// stop, and past its tables on a number that is infinite, or no number, once read as a float; it
// multiplies in numbers it never read for a transform not written in full, reads past the end of
// a url() without its ')', and goes on with an inverse it never wrote for a shape painted with a
// url() that its transforms squeeze flat.
std::string svgProblem(std::string_view document);

// Whether the first element of the document is <svg>.
bool hasSvgRoot(std::string_view document);

// The document with its root <svg> element rewritten to fill exactly width x height pixels,
// stretched in each direction on its own (the stage may be scaled unevenly). nullopt when there
// is no root element or nothing (viewBox, or width and height) to stretch from.
std::optional<std::string> stretchedSvg(std::string_view document, int width, int height);

// The document with the unitless coordinates of its bounding-box gradients (x1="0" y2="1", the
// SVG default units) written as percentages, which is the only form SDL2_image's rasteriser
// reads as fractions of the shape; other numbers it takes for pixels.
std::string boundingBoxGradients(std::string_view document);

// Rasterises an SVG document at width x height pixels into an ARGB8888 surface. The document must
// declare its size (a viewBox, or width and height in pixels). One that cannot be drawn gives
// nullptr and the reason in `error`.
SurfacePtr rasteriseSvg(std::string_view document, int width, int height, std::string& error);

}  // namespace lockroom

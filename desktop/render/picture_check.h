#pragma once

// Whether the renderer can draw a picture, judged from its bytes alone: what `--check-art`
// asks of every picture the art uses.

#include <string>
#include <string_view>

namespace lockroom {

// Why the picture `file` (its name tells SVG from PNG) with these bytes could not be drawn, or
// nothing. An SVG passes the renderer's checks (svg_raster.h) and is rasterised, small; a PNG is
// decoded.
std::string pictureProblem(std::string_view file, std::string_view bytes);

}  // namespace lockroom

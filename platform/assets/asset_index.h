#pragma once

// The index of the shipped assets: a text file beside them, one asset name a line, written by
// the build (cmake/ArtIndex.cmake) from the art folder. Reading it checks every name, so that
// a damaged index cannot lead a read outside the art.

#include <string>
#include <string_view>
#include <vector>

namespace lockroom {

// The file name of the index inside the art.
inline constexpr const char* kAssetIndexFile = "index.txt";

struct AssetIndex {
  std::vector<std::string> names;
  std::vector<std::string> errors;  // "index.txt:3: \"../x\" is not a name inside the art"
};

// Parses an index. Blank lines and lines starting with '#' are skipped; a name must be a
// relative path of plain parts (no "..", ".", empty part, backslash or control character), and
// appear once.
AssetIndex parseAssetIndex(std::string_view text);

// Whether `name` is a valid asset name by the rules above.
bool isAssetName(std::string_view name);

}  // namespace lockroom

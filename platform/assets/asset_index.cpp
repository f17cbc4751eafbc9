/*
 * Reads the index text line by line and sorts each entry into accepted names or errors, with
 * isAssetName deciding what may pass. A bad line is recorded and parsing goes on, so one run shows
 * every fault.
 */
#include "platform/assets/asset_index.h"

#include <algorithm>
#include <set>

namespace lockroom {

// The casts to unsigned keep bytes from 0x80 up, as in UTF-8 names, from counting as control
// characters.
bool isAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (const char c : name)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    // min() turns "no further slash" into the end of the name; start then moves past size() and
    // ends the loop.
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

AssetIndex parseAssetIndex(std::string_view text) {
  AssetIndex index;
  std::set<std::string, std::less<>> seen;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines and comments are skipped, so reported numbers match the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string at = std::string(kAssetIndexFile) + ":" + std::to_string(lineNumber) + ": ";
    if (!isAssetName(line)) {
      index.errors.push_back(at + "\"" + std::string(line) + "\" is not a name inside the art");
    } else if (!seen.insert(std::string(line)).second) {
      index.errors.push_back(at + "\"" + std::string(line) + "\" is listed twice");
    } else {
      index.names.emplace_back(line);
    }
  }
  return index;
}

}  // namespace lockroom

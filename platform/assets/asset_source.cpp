/*
 * Guards reads by a fixed list of names: read() asks contains() first, and only a listed name
 * reaches readListed(), which fetches the bytes.
 */
#include "platform/assets/asset_source.h"

namespace lockroom {

AssetSource::AssetSource(std::vector<std::string> names, std::string where)
    : names_(std::move(names)), listed_(names_.begin(), names_.end()), where_(std::move(where)) {}

bool AssetSource::contains(std::string_view name) const { return listed_.find(name) != listed_.end(); }

AssetBytes AssetSource::read(std::string_view name) const {
  AssetBytes out;
  if (!contains(name)) {
    out.error = std::string(name) + ": not in the index of " + where_;
    return out;
  }
  std::string error;
  out.bytes = readListed(std::string(name), error);
  // Bytes delivered before a failure are dropped, so a result with an error carries no partial
  // content.
  if (!error.empty()) {
    out.bytes.clear();
    out.error = std::string(name) + ": cannot be read from " + where_ + ": " + error;
  }
  return out;
}

}  // namespace lockroom

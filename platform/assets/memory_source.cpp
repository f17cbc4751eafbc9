/*
 * Serves assets straight from a name-to-bytes map, whose keys, in sorted order, become the index
 * the base class is given.
 */
#include "platform/assets/memory_source.h"

namespace lockroom {

namespace {
std::vector<std::string> namesOf(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}
}  // namespace

// The base is built before files_, so namesOf sees the map before it is moved away.
MemoryAssetSource::MemoryAssetSource(std::map<std::string, std::string> files, std::string where)
    : AssetSource(namesOf(files), std::move(where)), files_(std::move(files)) {}

std::string MemoryAssetSource::readListed(const std::string& name, std::string& error) const {
  const auto it = files_.find(name);
  if (it == files_.end()) {
    error = "missing";
    return {};
  }
  return it->second;
}

}  // namespace lockroom

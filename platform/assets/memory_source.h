#pragma once

// Assets held in memory, for tests: the given files are the index.

#include <map>
#include <string>

#include "platform/assets/asset_source.h"

namespace lockroom {

class MemoryAssetSource : public AssetSource {
 public:
  explicit MemoryAssetSource(std::map<std::string, std::string> files, std::string where = "the assets in memory");

 protected:
  std::string readListed(const std::string& name, std::string& error) const override;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace lockroom

#pragma once

// The files the game ships with (art documents, pictures, sounds, the font), read by name
// through one interface. What there is comes from an index written when the game is built:
// nothing is ever found by listing a folder, which a phone's packaged assets do not allow.
//
// Names are paths inside the art, with '/' between folders: "level1/scene1.svg".

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lockroom {

// The bytes of one asset, or why there are none ("level1/x.svg: not in the index of ...").
struct AssetBytes {
  std::string bytes;
  std::string error;  // empty when the bytes were read
  bool ok() const { return error.empty(); }
};

class AssetSource {
 public:
  // `names` is the index: every asset there is. `where` names the source in messages.
  AssetSource(std::vector<std::string> names, std::string where);
  virtual ~AssetSource() = default;
  AssetSource(const AssetSource&) = delete;
  AssetSource& operator=(const AssetSource&) = delete;

  // Every asset, in the index's order.
  const std::vector<std::string>& names() const { return names_; }
  bool contains(std::string_view name) const;
  // "the art folder /usr/share/lockroom"
  const std::string& where() const { return where_; }

  // The whole asset. One the index does not list is not looked for; one that is listed but
  // cannot be read gives the reason. Either way the error names the asset and the source.
  AssetBytes read(std::string_view name) const;

 protected:
  // Reads an asset the index lists; `error` is left empty on success.
  virtual std::string readListed(const std::string& name, std::string& error) const = 0;

 private:
  std::vector<std::string> names_;
  std::set<std::string, std::less<>> listed_;
  std::string where_;
};

using AssetSourcePtr = std::shared_ptr<const AssetSource>;

// A source as it was opened: the source, or why it could not be.
struct OpenedAssets {
  AssetSourcePtr source;  // null when the index cannot be read
  std::string error;      // why, naming the folder and the index
};

}  // namespace lockroom

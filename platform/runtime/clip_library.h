#pragma once

// The symbols of every loaded art document, by name, and the sounds they declare.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/asset_source.h"
#include "platform/runtime/symbol.h"

namespace lockroom {

class Clip;
class Stage;

struct SoundDef {
  std::string name;
  std::string file;   // an asset name
  int lengthMs = 0;   // how long one play lasts
  std::string document;
};

class ClipLibrary {
 public:
  // With no assets until the art is loaded (art_loader.h).
  ClipLibrary();

  // Where the pictures and sounds the symbols name are read.
  const AssetSource& assets() const { return *assets_; }
  // The same, shared: for readers on other threads, whose reads outlive a change of assets.
  AssetSourcePtr assetSource() const { return assets_; }
  void useAssets(AssetSourcePtr assets);

  // Adds a symbol; returns false (and keeps the first) if the name is taken.
  bool add(SymbolDef def);
  bool addSound(SoundDef def);

  const SymbolDef* symbol(std::string_view name) const;
  const SoundDef* sound(std::string_view name) const;
  const std::map<std::string, SymbolDef, std::less<>>& symbols() const { return symbols_; }
  const std::map<std::string, SoundDef, std::less<>>& sounds() const { return sounds_; }

  // A new instance of a symbol, stopped on frame 1 (playing if it is a decorative loop).
  // nullptr for an unknown symbol.
  std::shared_ptr<Clip> create(Stage& stage, std::string_view symbol, std::string name = {}) const;

 private:
  AssetSourcePtr assets_;
  std::map<std::string, SymbolDef, std::less<>> symbols_;
  std::map<std::string, SoundDef, std::less<>> sounds_;
};

}  // namespace lockroom

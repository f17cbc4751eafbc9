/*
 * Keeps symbols and sounds by name, together with the source their files are read from, and builds
 * clips from the symbols. Both maps leave their entries in place as more are added, so the
 * pointers that lookups return and clips hold stay valid while the library lives.
 */
#include "platform/runtime/clip_library.h"

#include "platform/assets/memory_source.h"
#include "platform/runtime/clip.h"

namespace lockroom {

// An empty source, not null, because assets() dereferences it unconditionally; useAssets ignores
// null for the same reason.
ClipLibrary::ClipLibrary() : assets_(std::make_shared<MemoryAssetSource>(std::map<std::string, std::string>{})) {}

void ClipLibrary::useAssets(AssetSourcePtr assets) {
  if (assets) assets_ = std::move(assets);
}

bool ClipLibrary::add(SymbolDef def) {
  auto name = def.name;
  return symbols_.emplace(std::move(name), std::move(def)).second;
}

bool ClipLibrary::addSound(SoundDef def) {
  auto name = def.name;
  return sounds_.emplace(std::move(name), std::move(def)).second;
}

const SymbolDef* ClipLibrary::symbol(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

const SoundDef* ClipLibrary::sound(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

std::shared_ptr<Clip> ClipLibrary::create(Stage& stage, std::string_view symbolName,
                                          std::string name) const {
  const SymbolDef* def = symbol(symbolName);
  return def ? Clip::create(stage, *this, *def, std::move(name)) : nullptr;
}

}  // namespace lockroom

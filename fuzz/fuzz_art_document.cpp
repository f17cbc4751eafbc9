// One art document of any text, read, checked and linked into a library whose assets are those
// the real art's index lists (so that real picture and sound names resolve), then every symbol
// built into clips.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/art_document.h"
#include "platform/art/art_links.h"
#include "platform/assets/memory_source.h"
#include "platform/runtime/stage.h"

namespace {

std::unique_ptr<lockroom::MemoryAssetSource> assets;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::map<std::string, std::string> files;
  std::ifstream index(std::string(LOCKROOM_ART_DIR) + "/index.txt");
  for (std::string name; std::getline(index, name);)
    if (!name.empty() && name[0] != '#') files.emplace(name, std::string());
  assets = std::make_unique<lockroom::MemoryAssetSource>(std::move(files), "the indexed art");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lockroom;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ArtError> errors;
  std::vector<ParsedDocument> documents;
  documents.push_back(parseArtDocument(text, "fuzz.json", *assets, errors));
  ClipLibrary library;
  linkArtDocuments(documents, library, errors);
  Stage stage;
  for (const auto& document : documents)
    for (const auto& symbol : document.symbols)
      if (library.symbol(symbol.def.name)) library.create(stage, symbol.def.name, "fuzzed");
  return 0;
}

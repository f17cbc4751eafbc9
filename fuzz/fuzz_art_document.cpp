// One art document of any text, read, checked and linked into a library against the real art
// folder (so that real picture and sound names resolve), then every symbol built into clips.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/art_document.h"
#include "platform/art/art_links.h"
#include "platform/runtime/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lockroom;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ArtError> errors;
  std::vector<ParsedDocument> documents;
  documents.push_back(parseArtDocument(text, "fuzz.json", LOCKROOM_ART_DIR, errors));
  ClipLibrary library(LOCKROOM_ART_DIR);
  linkArtDocuments(documents, library, errors);
  Stage stage;
  for (const auto& document : documents)
    for (const auto& symbol : document.symbols)
      if (library.symbol(symbol.def.name)) library.create(stage, symbol.def.name, "fuzzed");
  return 0;
}

#pragma once

// One art document read into symbol and sound definitions, checked field by field, before its
// symbols join a library. Checks that need other documents (references, cycles, duplicates
// across documents) come later, in art_links.h.

#include <string>
#include <string_view>
#include <vector>

#include "platform/art/art_loader.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

struct ParsedSymbol {
  SymbolDef def;
  std::vector<int> layerOf;  // for each placement, its index in the document's "layers"
};

struct ParsedDocument {
  std::string name;                  // file name, e.g. "shell.json"
  std::vector<ParsedSymbol> symbols;  // symbols without errors in their own fields
  std::vector<SoundDef> sounds;
  // Symbols too broken to add (a bad frame count, say). Their names still count as defined,
  // so that references to them do not pile further errors onto the one already reported.
  std::vector<std::string> brokenSymbols;
};

// Reads the text of document `name`; pictures and sounds must be assets `assets` lists. A layer,
// label or sound with an error is left out; the rest of the document still loads.
ParsedDocument parseArtDocument(std::string_view text, const std::string& name,
                                const AssetSource& assets, std::vector<ArtError>& errors);

}  // namespace lockroom

#pragma once

// Reads the clip documents of an art folder into a ClipLibrary. A document that is damaged or
// inconsistent gives errors that name the document, the symbol and the field; it never crashes
// and never leaves the library in a state that could recurse forever when clips are built.

#include <string>
#include <vector>

#include "platform/assets/asset_source.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

struct ArtError {
  std::string document;  // file name of the document, e.g. "shell.json"
  std::string symbol;    // empty for errors outside a symbol
  std::string field;     // e.g. "layers[3].frames"; empty for the document as a whole
  std::string message;

  // "shell.json: symbol "Main": layers[3].frames: span 4..9 outside 1..5"
  std::string describe() const;
};

// Loads every document at the top of the assets (a name "*.json" outside any folder, sorted
// by name) into `library`, which from then on reads its pictures and sounds from them.
// References between symbols are checked once all are read, so a document may use symbols of
// any other. Assets that could not be opened give their error.
std::vector<ArtError> loadArt(const OpenedAssets& assets, ClipLibrary& library);

// Loads the document `name` of the assets; its references are checked against the symbols the
// library then holds, and its pictures and sounds against the assets' index.
std::vector<ArtError> loadArtDocument(const OpenedAssets& assets, const std::string& name, ClipLibrary& library);

}  // namespace lockroom

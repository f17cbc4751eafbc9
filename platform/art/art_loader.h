#pragma once

// Reads the clip documents of an art folder into a ClipLibrary. A document that is damaged or
// inconsistent gives errors that name the document, the symbol and the field; it never crashes
// and never leaves the library in a state that could recurse forever when clips are built.

#include <string>
#include <vector>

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

// Loads every *.json document directly inside `folder` (sorted by name) into `library`.
// References between symbols are checked once the whole folder is read, so a document may use
// symbols of any other. Pictures and sounds are relative to `folder`.
std::vector<ArtError> loadArtFolder(const std::string& folder, ClipLibrary& library);

// Loads one document; its references are checked against the symbols the library then holds.
// Pictures and sounds are relative to the folder that holds the document.
std::vector<ArtError> loadArtDocument(const std::string& file, ClipLibrary& library);

}  // namespace lockroom

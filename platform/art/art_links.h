#pragma once

// The checks that need every document at once: a symbol or sound defined twice, references to
// symbols that do not exist, and symbols that contain themselves through a chain of instances.

#include <vector>

#include "platform/art/art_document.h"

namespace lockroom {

// Checks `documents` against each other and against what `library` already holds, then adds
// their symbols and sounds to it. Of two definitions of one name the first stays; a placement
// that would make a symbol contain itself is left out, so building clips always ends.
void linkArtDocuments(std::vector<ParsedDocument>& documents, ClipLibrary& library,
                      std::vector<ArtError>& errors);

}  // namespace lockroom

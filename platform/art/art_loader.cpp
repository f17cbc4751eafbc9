/*
 * Turns the JSON documents of an asset source into library entries in two passes. Each document is
 * first parsed by itself, then linkArtDocuments takes the whole batch at once, because a reference
 * may point into a document parsed later. Errors of both passes gather in one list, so a document
 * that cannot be read does not keep the rest from being loaded.
 */
#include "platform/art/art_loader.h"

#include <algorithm>

#include "platform/art/art_document.h"
#include "platform/art/art_links.h"

namespace lockroom {

std::string ArtError::describe() const {
  std::string out = document;
  auto part = [&out](const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += ": ";
    out += s;
  };
  part(symbol.empty() ? std::string{} : "symbol \"" + symbol + "\"");
  part(field);
  part(message);
  return out;
}

namespace {

// The size must exceed 5, which refuses a bare ".json" and keeps size() - 5 from wrapping around
// on shorter names.
bool isDocument(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 && name.find('/') == std::string::npos;
}

// Reads and checks one document on its own; an unreadable one is an error of its own.
void parseAsset(const AssetSource& assets, const std::string& name, std::vector<ParsedDocument>& documents,
                std::vector<ArtError>& errors) {
  const AssetBytes text = assets.read(name);
  if (!text.ok()) {
    errors.push_back({name, {}, {}, text.error});
    return;
  }
  documents.push_back(parseArtDocument(text.bytes, name, assets, errors));
}

}  // namespace

std::vector<ArtError> loadArt(const OpenedAssets& assets, ClipLibrary& library) {
  std::vector<ArtError> errors;
  if (!assets.source) {
    errors.push_back({{}, {}, {}, assets.error});
    return errors;
  }
  std::vector<std::string> names;
  for (const auto& name : assets.source->names())
    if (isDocument(name)) names.push_back(name);
  if (names.empty()) {
    errors.push_back({assets.source->where(), {}, {}, "holds no art documents (*.json)"});
    return errors;
  }
  // Linking keeps the first of two definitions of one name, so sorting makes the winner depend on
  // file names and not on the order of the index.
  std::sort(names.begin(), names.end());
  library.useAssets(assets.source);
  std::vector<ParsedDocument> documents;
  for (const auto& name : names) parseAsset(*assets.source, name, documents, errors);
  linkArtDocuments(documents, library, errors);
  return errors;
}

std::vector<ArtError> loadArtDocument(const OpenedAssets& assets, const std::string& name, ClipLibrary& library) {
  std::vector<ArtError> errors;
  if (!assets.source) {
    errors.push_back({name, {}, {}, assets.error});
    return errors;
  }
  library.useAssets(assets.source);
  std::vector<ParsedDocument> documents;
  parseAsset(*assets.source, name, documents, errors);
  linkArtDocuments(documents, library, errors);
  return errors;
}

}  // namespace lockroom

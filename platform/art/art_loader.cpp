#include "platform/art/art_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/art/art_document.h"
#include "platform/art/art_links.h"

namespace lockroom {

namespace fs = std::filesystem;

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

bool readText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

// Reads and checks one document on its own; an unreadable file is an error of its own.
void parseFile(const fs::path& file, const fs::path& folder, std::vector<ParsedDocument>& documents,
               std::vector<ArtError>& errors) {
  const std::string name = file.filename().string();
  std::string text;
  if (!readText(file, text)) {
    errors.push_back({name, {}, {}, "cannot read " + file.string()});
    return;
  }
  documents.push_back(parseArtDocument(text, name, folder, errors));
}

}  // namespace

std::vector<ArtError> loadArtFolder(const std::string& folder, ClipLibrary& library) {
  std::vector<ArtError> errors;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    errors.push_back({folder, {}, {}, "not a folder"});
    return errors;
  }
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) {
    errors.push_back({folder, {}, {}, "cannot list the folder: " + ec.message()});
    return errors;
  }
  if (files.empty()) {
    errors.push_back({folder, {}, {}, "holds no art documents (*.json)"});
    return errors;
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });

  std::vector<ParsedDocument> documents;
  for (const auto& f : files) parseFile(f, folder, documents, errors);
  linkArtDocuments(documents, library, errors);
  return errors;
}

std::vector<ArtError> loadArtDocument(const std::string& file, ClipLibrary& library) {
  std::vector<ArtError> errors;
  const fs::path path(file);
  std::vector<ParsedDocument> documents;
  parseFile(path, path.has_parent_path() ? path.parent_path() : fs::path("."), documents, errors);
  linkArtDocuments(documents, library, errors);
  return errors;
}

}  // namespace lockroom

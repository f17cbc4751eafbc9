#pragma once

// A throw-away art folder for one test: documents written from strings, next to a picture,
// a sound and a text file that documents may refer to.

#include <string>
#include <vector>

#include "platform/art/art_loader.h"
#include "tests/support/indexed_folder.h"

namespace lockroom::test {

class ArtFolder : public IndexedFolder {
 public:
  ArtFolder() {
    write("p.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
    write("s.wav", "RIFF");
    write("notes.txt", "not a picture");
  }
};

inline std::string describeAll(const std::vector<ArtError>& errors) {
  std::string out;
  for (const auto& e : errors) out += "  " + e.describe() + "\n";
  return out.empty() ? "  (no errors)\n" : out;
}

}  // namespace lockroom::test

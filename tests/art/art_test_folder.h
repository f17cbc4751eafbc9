#pragma once

// A throw-away art folder for one test: documents written from strings, next to a picture,
// a sound and a text file that documents may refer to.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/art/art_loader.h"

namespace lockroom::test {

class ArtFolder {
 public:
  ArtFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lockroom_art_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    write("p.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
    write("s.wav", "RIFF");
    write("notes.txt", "not a picture");
  }
  ~ArtFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  void write(const std::string& name, const std::string& text) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << text;
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline std::string describeAll(const std::vector<ArtError>& errors) {
  std::string out;
  for (const auto& e : errors) out += "  " + e.describe() + "\n";
  return out.empty() ? "  (no errors)\n" : out;
}

}  // namespace lockroom::test

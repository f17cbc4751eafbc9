#pragma once

// A throw-away art folder on disk with its index, as the build makes one: write() adds a file
// and lists it; unlisted() writes a file the index leaves out; list() names an asset whether
// or not the file exists. linkFonts() lets text fields use the shipped fonts.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/assets/asset_index.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {

class IndexedFolder {
 public:
  explicit IndexedFolder(const std::string& prefix = "lockroom_art_") {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            (prefix + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    writeIndex();
  }
  ~IndexedFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  IndexedFolder(const IndexedFolder&) = delete;
  IndexedFolder& operator=(const IndexedFolder&) = delete;

  void write(const std::string& name, const std::string& text) {
    unlisted(name, text);
    list(name);
  }
  void unlisted(const std::string& name, const std::string& text) const {
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
  }
  void list(const std::string& name) {
    names_.insert(name);
    writeIndex();
  }
  // Copies the assets of the indexed folder `from` whose names start with `prefix`.
  void copyFrom(const std::string& from, const std::string& prefix) {
    const auto source = openAssetFolder(from);
    ASSERT_TRUE(source.source) << source.error;
    for (const auto& name : source.source->names())
      if (name.rfind(prefix, 0) == 0) write(name, source.source->read(name).bytes);
  }
  // The shipped fonts, linked rather than copied.
  void linkFonts() {
    for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
      std::filesystem::create_directories((path_ / font).parent_path());
      std::filesystem::create_symlink(std::filesystem::path(LOCKROOM_ART_DIR) / font, path_ / font);
      list(font);
    }
  }

  OpenedAssets open() const { return openAssetFolder(path()); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string path() const { return path_.string(); }

 private:
  void writeIndex() const {
    std::ofstream index(path_ / kAssetIndexFile, std::ios::binary);
    for (const auto& n : names_) index << n << '\n';
  }

  std::filesystem::path path_;
  std::set<std::string> names_;
};

}  // namespace lockroom::test

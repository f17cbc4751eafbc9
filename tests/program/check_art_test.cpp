// `lockroom --check-art` reads every picture the art places: one that is gone, damaged or that
// the renderer refuses is a problem naming it and the symbols that use it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/program/run_program.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

// The test deletes and overwrites a picture, so it works on a private copy of the shipped art; the
// process id in the folder name keeps runs side by side apart.
class CheckArt : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lockroom-check-art-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(LOCKROOM_ART_DIR, art(), fs::copy_options::recursive);
    std::ifstream index(art() / "index.txt");
    // Takes the first index line that ends in .svg and is not under icon/. The length test comes
    // first because a shorter line would make the substr offset wrap round.
    for (std::string line; std::getline(index, line);)
      if (line.size() > 4 && line.substr(line.size() - 4) == ".svg" && line.rfind("icon/", 0) != 0) {
        picture_ = line;
        break;
      }
    // With an empty name the damage would hit the art folder itself; a fatal failure here keeps
    // the test body from running.
    ASSERT_FALSE(picture_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path art() const { return dir_ / "art"; }
  Ran check() const { return runLockroom({"--check-art", "--art", art().string()}, dir_); }

  fs::path dir_;
  std::string picture_;  // the first picture of the index
};

TEST_F(CheckArt, EveryPictureIsReadAndOneThatCannotBeDrawnIsNamedWithItsUsers) {
  // The undamaged copy must pass, or a status of 1 below would prove nothing.
  ASSERT_EQ(check().status, 0) << check().out;
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damage = {
      {"deleted", [](const fs::path& p) { fs::remove(p); }},
      {"emptied", [](const fs::path& p) { std::ofstream(p, std::ios::trunc); }},
      {"not a picture", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "GIF89a"; }},
      {"refused by the renderer", [](const fs::path& p) {
         std::ofstream(p, std::ios::trunc) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                              "<svg viewBox=\"0 0 1 1\"/></svg>";
       }},
  };
  const std::string kept = readAll(art() / picture_);
  for (const auto& [what, spoil] : damage) {
    SCOPED_TRACE(what);
    spoil(art() / picture_);
    const Ran ran = check();
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.out.find("picture \"" + picture_ + "\", used by symbol \""), std::string::npos) << ran.out;
    // The first newline must be the last character. Empty output would pass this comparison too,
    // and is caught by the search above.
    EXPECT_EQ(ran.out.find('\n'), ran.out.size() - 1) << "one problem, one line: " << ran.out;
    // Writing the bytes back also recreates a deleted file, so each round has one kind of damage.
    std::ofstream(art() / picture_, std::ios::binary | std::ios::trunc) << kept;
  }
}

}  // namespace
}  // namespace lockroom::test

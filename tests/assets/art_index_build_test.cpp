// The index the build writes for an art folder (cmake/ArtIndex.cmake): it is packaged with the
// art, so it must be the same bytes whichever folder the checkout and the build lie in.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lockroom {
namespace {

namespace fs = std::filesystem;

class ArtIndexBuild : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The same small art folder at `place` under the test's folder; the index built from it.
  std::string indexOfArtAt(const std::string& place) {
    const fs::path source = root_ / place / "art", built = root_ / place / "build" / "share";
    fs::create_directories(source / "level1");
    for (const char* name : {"shell.json", "level1/key.svg", "level1/door.svg", ".hidden"})
      std::ofstream(source / name) << name;
    const std::string command = std::string("'") + LOCKROOM_CMAKE + "' -DSOURCE='" + source.string() + "' -DDEST='" +
                                built.string() + "' -P '" + LOCKROOM_ART_INDEX_SCRIPT + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(built / "index.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path root_ = fs::temp_directory_path() / ("lockroom-art-index-" + std::to_string(::getpid()));
};

TEST_F(ArtIndexBuild, IsTheSameBytesWhereverTheArtLies) {
  const std::string here = indexOfArtAt("a"), there = indexOfArtAt("somewhere/much/deeper");
  EXPECT_EQ(here, there);
  EXPECT_EQ(here.find(root_.string()), std::string::npos) << here;
  EXPECT_NE(here.find("\nlevel1/door.svg\nlevel1/key.svg\nshell.json\n"), std::string::npos) << here;
}

}  // namespace
}  // namespace lockroom

/*
 * Checks which strings isAssetName accepts as names, and how parseAssetIndex turns the text of an
 * index into names and errors. Faulty lines land in the errors while the remaining ones are still
 * read.
 */
#include "platform/assets/asset_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lockroom {
namespace {

struct NameCase {
  const char* name;
  bool valid;
};

class AssetNames : public ::testing::TestWithParam<NameCase> {};

// A ".." is refused only as a whole path part, so "a..b/c" is a name while "level1/../../x" is
// not.
TEST_P(AssetNames, OnlyPlainRelativePathsAreNames) {
  EXPECT_EQ(isAssetName(GetParam().name), GetParam().valid) << "\"" << GetParam().name << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssetNames,
    ::testing::Values(NameCase{"shell.json", true}, NameCase{"level1/scene1/key1.svg", true},
                      NameCase{"fonts/DejaVu Sans.ttf", true}, NameCase{"a..b/c", true},
                      NameCase{"", false}, NameCase{"/etc/passwd", false}, NameCase{"../secret", false},
                      NameCase{"level1/../../x", false}, NameCase{"./shell.json", false},
                      NameCase{"level1//x.svg", false}, NameCase{"level1/", false},
                      NameCase{"level1\\x.svg", false}, NameCase{"a\tb", false}, NameCase{"..", false}));

TEST(AssetIndexFile, ListsItsNamesInOrderSkippingCommentsAndBlankLines) {
  // Two line endings matter here: the "\r" before a newline is not part of the name, and the last
  // line counts even without a newline.
  const AssetIndex index = parseAssetIndex("# written by the build\nshell.json\n\nlevel1/b.svg\r\nlevel1/a.svg");
  EXPECT_TRUE(index.errors.empty());
  EXPECT_EQ(index.names, (std::vector<std::string>{"shell.json", "level1/b.svg", "level1/a.svg"}));
}

TEST(AssetIndexFile, BadAndRepeatedLinesAreErrorsWithTheirLineNumber) {
  const AssetIndex index = parseAssetIndex("shell.json\n../outside.json\nshell.json\n/abs.svg\nok.svg\n");
  EXPECT_EQ(index.names, (std::vector<std::string>{"shell.json", "ok.svg"}));
  EXPECT_EQ(index.errors, (std::vector<std::string>{
                              "index.txt:2: \"../outside.json\" is not a name inside the art",
                              "index.txt:3: \"shell.json\" is listed twice",
                              "index.txt:4: \"/abs.svg\" is not a name inside the art",
                          }));
}

TEST(AssetIndexFile, AnEmptyIndexListsNothing) {
  EXPECT_TRUE(parseAssetIndex("").names.empty());
  EXPECT_TRUE(parseAssetIndex("\n# nothing\n").errors.empty());
}

}  // namespace
}  // namespace lockroom

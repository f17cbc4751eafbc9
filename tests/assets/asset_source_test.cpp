#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/memory_source.h"
#include "platform/assets/sdl/rwops_source.h"
#include "tests/support/indexed_folder.h"

namespace lockroom::test {
namespace {

// What every source promises, shown on both kinds: read by name from the index, and nothing
// outside it, whatever else there is.
struct SourceKind {
  const char* name;
  // A source listing shell.json and level1/key.svg (both readable) and listed.wav (whose bytes
  // are missing); unlisted.svg exists beside them but is not in the index.
  std::function<AssetSourcePtr(IndexedFolder&)> make;
};

void PrintTo(const SourceKind& kind, std::ostream* out) { *out << kind.name; }

AssetSourcePtr onDisk(IndexedFolder& folder) {
  folder.write("shell.json", "{}");
  folder.write("level1/key.svg", "<svg/>");
  folder.list("listed.wav");
  folder.unlisted("unlisted.svg", "<svg/>");
  const auto opened = folder.open();
  EXPECT_TRUE(opened.source) << opened.error;
  return opened.source;
}

// In memory the index is the set of files; a listed asset without bytes cannot be made, so
// listed.wav is left out and that case is checked on disk only.
AssetSourcePtr inMemory(IndexedFolder&) {
  return std::make_shared<MemoryAssetSource>(
      std::map<std::string, std::string>{{"shell.json", "{}"}, {"level1/key.svg", "<svg/>"}});
}

class AnySource : public ::testing::TestWithParam<SourceKind> {
 protected:
  IndexedFolder folder_;
};

TEST_P(AnySource, ReadsWhatTheIndexListsAndNothingElse) {
  const AssetSourcePtr source = GetParam().make(folder_);
  ASSERT_TRUE(source);
  const AssetBytes shell = source->read("shell.json");
  EXPECT_TRUE(shell.ok()) << shell.error;
  EXPECT_EQ(shell.bytes, "{}");
  EXPECT_EQ(source->read("level1/key.svg").bytes, "<svg/>");

  for (const char* absent : {"unlisted.svg", "nothing.svg", "../shell.json", "/etc/passwd", "level1"}) {
    SCOPED_TRACE(absent);
    EXPECT_FALSE(source->contains(absent));
    const AssetBytes read = source->read(absent);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(read.error, std::string(absent) + ": not in the index of " + source->where());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnySource,
                         ::testing::Values(SourceKind{"OnDisk", onDisk}, SourceKind{"InMemory", inMemory}),
                         [](const auto& kind) { return std::string(kind.param.name); });

// --- the folder on disk ---

TEST(FolderSource, WhatThereIsComesFromTheIndexNotFromTheFolder) {
  IndexedFolder folder;
  folder.write("b.json", "{}");
  folder.write("a.json", "{}");
  folder.unlisted("c.json", "{}");
  folder.unlisted("sub/d.svg", "<svg/>");
  const auto opened = folder.open();
  ASSERT_TRUE(opened.source) << opened.error;
  // The index's order (IndexedFolder writes it sorted), and only its names.
  EXPECT_EQ(opened.source->names(), (std::vector<std::string>{"a.json", "b.json"}));
}

TEST(FolderSource, AListedFileThatIsMissingIsAnErrorNamingItAndTheFolder) {
  IndexedFolder folder;
  folder.list("sounds/gone.wav");
  const auto opened = folder.open();
  ASSERT_TRUE(opened.source) << opened.error;
  const AssetBytes read = opened.source->read("sounds/gone.wav");
  EXPECT_FALSE(read.ok());
  EXPECT_EQ(read.error.rfind("sounds/gone.wav: cannot be read from the art folder " + folder.path() + ": ", 0), 0u)
      << read.error;
}

TEST(FolderSource, AnEmptyFileIsReadAsNoBytes) {
  IndexedFolder folder;
  folder.write("empty.json", "");
  const auto opened = folder.open();
  ASSERT_TRUE(opened.source);
  const AssetBytes read = opened.source->read("empty.json");
  EXPECT_TRUE(read.ok()) << read.error;
  EXPECT_TRUE(read.bytes.empty());
}

TEST(FolderSource, ReadsTheWholeOfALargeFile) {
  IndexedFolder folder;
  std::string big(300000, 'x');
  for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>('a' + i % 26);
  folder.write("big.svg", big);
  const auto opened = folder.open();
  ASSERT_TRUE(opened.source);
  EXPECT_EQ(opened.source->read("big.svg").bytes, big);
}

TEST(FolderSource, AFolderWithoutAnIndexDoesNotOpenAndSaysWhy) {
  for (const std::string& folder : {std::string("/nonexistent/lockroom"), ::testing::TempDir()}) {
    SCOPED_TRACE(folder);
    const auto opened = openAssetFolder(folder);
    EXPECT_FALSE(opened.source);
    EXPECT_EQ(opened.error.rfind("the art folder " + folder + " has no readable index index.txt (", 0), 0u)
        << opened.error;
  }
}

TEST(FolderSource, ADamagedIndexDoesNotOpenAndNamesItsFirstBadLine) {
  IndexedFolder folder;
  folder.unlisted("index.txt", "shell.json\n../../etc/passwd\n/x\n");
  const auto opened = folder.open();
  EXPECT_FALSE(opened.source);
  EXPECT_EQ(opened.error, "the art folder " + folder.path() +
                              ": damaged index: index.txt:2: \"../../etc/passwd\" is not a name inside the art "
                              "(and 1 more)");
}

// What stands in the art in place of a file is refused at once, named with what it is: a
// reader would wait for ever on a FIFO, and take a folder's size for a file's.
TEST(FolderSource, WhatIsNotARegularFileIsRefusedAtOnceAndNamedForWhatItIs) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* kind;
  } cases[] = {
      {"level1/scene1.svg", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "a named pipe (FIFO)"},
      {"level1/scene1.svg", [](const std::string& path) { std::filesystem::create_directory(path); },
       "a folder"},
      {"shell.json", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "a named pipe (FIFO)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as " + c.kind);
    IndexedFolder folder;
    folder.write("level1/other.svg", "<svg/>");
    folder.list(c.name);
    c.make(folder.file(c.name));
    const auto opened = folder.open();
    ASSERT_TRUE(opened.source) << opened.error;
    const AssetBytes read = opened.source->read(c.name);
    EXPECT_EQ(read.error, std::string(c.name) + ": cannot be read from the art folder " + folder.path() +
                              ": it is " + c.kind + ", not a file");
    EXPECT_TRUE(opened.source->read("level1/other.svg").ok());
  }
}

TEST(FolderSource, AnIndexThatIsAFifoIsRefusedAtOnce) {
  IndexedFolder folder;
  std::filesystem::remove(folder.file("index.txt"));
  ASSERT_EQ(mkfifo(folder.file("index.txt").c_str(), 0600), 0);
  const auto opened = folder.open();
  EXPECT_FALSE(opened.source);
  EXPECT_EQ(opened.error, "the art folder " + folder.path() +
                              " has no readable index index.txt (it is a named pipe (FIFO), not a file); "
                              "the build writes it beside the art it copies");
}

// The build's index of the shipped art lists the art and what the game reads besides it.
TEST(ShippedArt, TheIndexListsTheDocumentsTheFontsAndTheirLicence) {
  const auto opened = openAssetFolder(LOCKROOM_ART_DIR);
  ASSERT_TRUE(opened.source) << opened.error;
  for (const char* name : {"shell.json", "level1.json", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf",
                           "fonts/LICENSE", "sounds/button.wav"})
    EXPECT_TRUE(opened.source->contains(name)) << name;
  EXPECT_FALSE(opened.source->contains("index.txt"));
}

}  // namespace
}  // namespace lockroom::test

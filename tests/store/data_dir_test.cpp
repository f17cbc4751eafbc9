/*
 * Checks which data folder is chosen from XDG_DATA_HOME and HOME, and which modes the store gives
 * the folders it creates. The environment belongs to the whole process, so the fixture saves both
 * variables before the test and restores them afterwards, keeping later tests unaffected. The
 * folder test works under a temporary directory named after the process id.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <optional>
#include <string>

#include "platform/store/sqlite_store.h"

namespace lockroom {
namespace {

// Sets the environment for one test and puts it back afterwards.
class DataDirEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    saved_xdg_ = read("XDG_DATA_HOME");
    saved_home_ = read("HOME");
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", saved_xdg_);
    restore("HOME", saved_home_);
  }
  // A null value removes the variable, which is a different case from setting it to an empty
  // string.
  static void put(const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }

 private:
  static std::optional<std::string> read(const char* name) {
    const char* value = getenv(name);
    // Copied into a string because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    put(name, value ? value->c_str() : nullptr);
  }
  // Empty optional means the variable was unset, so restore() unsets it again.
  std::optional<std::string> saved_xdg_;
  std::optional<std::string> saved_home_;
};

TEST_F(DataDirEnvironment, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/here", "/data/here/lockroom"},
      {nullptr, "/home/player/.local/share/lockroom"},
      {"", "/home/player/.local/share/lockroom"},
      {"relative/path", "/home/player/.local/share/lockroom"},  // not absolute: ignored
  };
  put("HOME", "/home/player");
  for (const Case& entry : cases) {
    put("XDG_DATA_HOME", entry.xdg);
    EXPECT_EQ(defaultDataDir(), entry.expected) << (entry.xdg ? entry.xdg : "(unset)");
  }
}

// The folders made for the saves are the player's alone, whatever the umask lets others have;
// a folder that was there already keeps its mode.
TEST(DataFolder, IsMadeForItsOwnerOnly) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("lockroom-modes-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  // Set explicitly to 0755, since the mode from create_directories depends on the inherited umask.
  fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // Under 022 a plain mkdir with 0777 gives 0755, so owner-only modes must come from the provider.
  const mode_t umask = ::umask(022);
  { SqliteStoreProvider provider((base / "share" / "lockroom").string()); }
  ::umask(umask);
  // The mask drops setuid, setgid and sticky bits, such as a setgid bit inherited from the parent.
  const auto modeOf = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  EXPECT_EQ(modeOf(base / "share" / "lockroom"), fs::perms::owner_all);
  EXPECT_EQ(modeOf(base / "share"), fs::perms::owner_all);
  EXPECT_EQ(modeOf(base), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::remove_all(base);
}

}  // namespace
}  // namespace lockroom

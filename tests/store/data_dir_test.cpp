/*
 * Checks how the default data folder is chosen from XDG_DATA_HOME and HOME. The fixture saves both
 * variables before a test changes them and restores them afterwards, because the environment
 * belongs to the whole process and later tests would see the changes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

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
  static void put(const char* name, const char* value) {
    // Null means unset, which differs from an empty string and which setenv cannot express.
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }

 private:
  static std::optional<std::string> read(const char* name) {
    const char* value = getenv(name);
    // The text is copied at once, because a later setenv or unsetenv may invalidate the pointer
    // from getenv.
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    put(name, value ? value->c_str() : nullptr);
  }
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
    // The cases share one process, so defaultDataDir must read the environment anew on each call.
    put("XDG_DATA_HOME", entry.xdg);
    EXPECT_EQ(defaultDataDir(), entry.expected) << (entry.xdg ? entry.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace lockroom

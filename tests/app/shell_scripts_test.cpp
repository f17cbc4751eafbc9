// The shell's scripted plays (tests/fixtures/scripts/shell_*.txt) on the shipped art, each in a
// fresh data folder. A script names the services it runs with in its header comments:
// "# ads: fake" (default none) and "# network: down" (default up).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "driver/runner.h"
#include "levels/game.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shellScripts() {
  std::vector<std::string> names;
  const fs::path folder = fs::path(LOCKROOM_TEST_FIXTURES) / "scripts";
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("shell_") && name.ends_with(".txt")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The value of a "# key: value" header line, or `fallback`.
std::string header(const fs::path& script, const std::string& key, const std::string& fallback) {
  std::ifstream in(script);
  const std::string prefix = "# " + key + ":";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("#")) break;
    if (line.starts_with(prefix)) {
      std::istringstream rest(line.substr(prefix.size()));
      std::string value;
      rest >> value;
      return value;
    }
  }
  return fallback;
}

class ShellScript : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::temp_directory_path() / ("lockroom-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(ShellScript, PlaysThrough) {
  const fs::path script = fs::path(LOCKROOM_TEST_FIXTURES) / "scripts" / GetParam();
  DriverOptions options;
  options.script = script.string();
  options.dataDir = (dir_ / "data").string();
  options.artFolder = LOCKROOM_ART_DIR;
  options.fakeAds = header(script, "ads", "none") == "fake";
  options.networkUp = header(script, "network", "up") != "down";
  std::ostringstream out, err;
  const int status = runDriver(options, createGame, out, err);
  EXPECT_EQ(status, kDriverPassed) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShellScript, ::testing::ValuesIn(shellScripts()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string name = p.param.substr(0, p.param.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace lockroom::test

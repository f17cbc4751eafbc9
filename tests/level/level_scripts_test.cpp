// The level runtime's scripted plays (tests/fixtures/scripts/level_*.txt) on the shipped art,
// each in a fresh data folder, through the whole game: app shell and both levels.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/main_class.h"
#include "driver/runner.h"
#include "levels/game.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

// The game as the composition root builds it; while createGame does not yet put the app shell
// together, the same composition is made here.
std::unique_ptr<Application> wholeGame(Services& services) {
  if (auto game = createGame(services); game && game->hasShell()) return game;
  LevelFactory levels = [](int level, Clip& clip, Shell& shell, Services& s) -> std::unique_ptr<LevelObject> {
    if (level == 1) return std::make_unique<Level1>(clip, shell, s);
    return std::make_unique<Level2>(clip, shell, s);
  };
  return std::make_unique<MainClass>(services, std::move(levels));
}

std::vector<std::string> levelScripts() {
  std::vector<std::string> names;
  const fs::path folder = fs::path(LOCKROOM_TEST_FIXTURES) / "scripts";
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("level_") && name.ends_with(".txt")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class LevelScript : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = fs::temp_directory_path() / ("lockroom-level-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(LevelScript, PlaysThrough) {
  DriverOptions options;
  options.script = (fs::path(LOCKROOM_TEST_FIXTURES) / "scripts" / GetParam()).string();
  options.dataDir = (dir_ / "data").string();
  options.artFolder = LOCKROOM_ART_DIR;
  std::ostringstream out, err;
  EXPECT_EQ(runDriver(options, wholeGame, out, err), kDriverPassed) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelScript, ::testing::ValuesIn(levelScripts()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string name = p.param.substr(0, p.param.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace lockroom::test

#pragma once

// Scripted plays of the whole game (tests/fixtures/scripts/*.txt) on the shipped art, each in a
// fresh data folder. A script may name the services it runs with in its header comments:
// "# ads: fake" (default none) and "# network: down" (default up). A script that starts where
// another one stands, deep into a level, names that play instead of repeating it:
// "# opening: l1_walkthrough.txt until # --- The door" plays the lines of l1_walkthrough.txt up to
// the first one that starts with "# --- The door", then the script's own lines.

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
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {

inline std::filesystem::path scriptFolder() { return std::filesystem::path(LOCKROOM_TEST_FIXTURES) / "scripts"; }

// The scripts whose names start with `prefix`, in name order.
inline std::vector<std::string> scriptsStartingWith(const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scriptFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".txt")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The value of a "# key: value" line among the script's leading comments, or `fallback`.
inline std::string scriptHeader(const std::filesystem::path& script, const std::string& key,
                                const std::string& fallback) {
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

// The whole text to play: the opening the header names, if any, then the script itself.
inline std::string scriptWithOpening(const std::filesystem::path& script) {
  std::ostringstream text;
  const std::string opening = scriptHeader(script, "opening", "");
  if (!opening.empty()) {
    std::ifstream in(script);
    std::string header;
    while (std::getline(in, header) && !header.starts_with("# opening:")) {}
    const std::string untilWord = " until ";
    const auto at = header.find(untilWord);
    const std::string marker = at == std::string::npos ? "" : header.substr(at + untilWord.size());
    std::ifstream from(scriptFolder() / opening);
    EXPECT_TRUE(from) << "the opening " << opening << " cannot be read";
    bool reached = false;
    for (std::string line; std::getline(from, line);) {
      if (!marker.empty() && line.starts_with(marker)) {
        reached = true;
        break;
      }
      text << line << '\n';
    }
    EXPECT_TRUE(marker.empty() || reached) << opening << " has no line starting with \"" << marker << '"';
  }
  std::ifstream in(script);
  text << in.rdbuf();
  return text.str();
}

// Test names from script names: "level_nav_1.txt" -> "level_nav_1".
inline std::string scriptTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 4);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class ScriptedPlay : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("lockroom-play-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Plays the script named by the test's parameter; the driver's messages on failure.
  void play() {
    const auto script = scriptFolder() / GetParam();
    const auto played = dir_ / GetParam();
    std::ofstream(played) << scriptWithOpening(script);
    DriverOptions options;
    options.script = played.string();
    options.dataDir = (dir_ / "data").string();
    options.artFolder = LOCKROOM_ART_DIR;
    options.openArt = openAssetFolder;
    options.fakeAds = scriptHeader(script, "ads", "none") == "fake";
    options.networkUp = scriptHeader(script, "network", "up") != "down";
    std::ostringstream out, err;
    EXPECT_EQ(runDriver(options, createGame, out, err), kDriverPassed) << err.str();
  }

  std::filesystem::path dir_;
};

}  // namespace lockroom::test

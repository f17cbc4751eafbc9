// A whole level saved at every step, as a player who switches apps all the time saves it: each
// save succeeds, and the data folder never takes more than a small phone's spare 600 KiB.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scripted_play.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSmallDisk = 600 * 1024;

// Notes the most the data folder took before any command.
class FolderWatch : public ScriptPacer {
 public:
  explicit FolderWatch(fs::path dir) : dir_(std::move(dir)) {}
  void command(const Command&) override {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.is_regular_file()) total += entry.file_size();
    }
    most_ = std::max(most_, total);
  }
  void reach(AppSession&, Micros) override {}
  void changed(AppSession&) override {}
  std::uintmax_t most() const { return most_; }

 private:
  fs::path dir_;
  std::uintmax_t most_ = 0;
};

// The walkthrough with the focus lost (a save) and gained after each of its commands until the
// final page, whose clear it then checks as it does.
std::string savingAtEveryStep(const std::string& walkthrough, int& saves) {
  std::ifstream in(scriptFolder() / walkthrough);
  std::ostringstream out;
  bool finished = false;
  saves = 0;
  for (std::string line; std::getline(in, line);) {
    out << line << '\n';
    finished = finished || line.find("label FinalPage") != std::string::npos;
    if (!finished && !line.empty() && !line.starts_with("#") && !line.starts_with("set ")) {
      out << "focus lost\nfocus gained\n";
      ++saves;
    }
  }
  return out.str();
}

class SmallDisk : public ScriptedPlay {};

TEST_P(SmallDisk, AWalkthroughSavedAtEveryStepSavesEveryTimeAndFits) {
  int saves = 0;
  const fs::path script = dir_ / "saving.txt";
  std::ofstream(script) << savingAtEveryStep(GetParam(), saves);
  ASSERT_GT(saves, 300);
  DriverOptions options;
  options.script = script.string();
  options.dataDir = (dir_ / "data").string();
  options.artFolder = LOCKROOM_ART_DIR;
  options.openArt = openAssetFolder;
  options.fakeAds = scriptHeader(scriptFolder() / GetParam(), "ads", "none") == "fake";
  FolderWatch watch(dir_ / "data");
  std::ostringstream out, err;
  testing::internal::CaptureStderr();
  const int status = runDriver(options, createGame, out, err, &watch);
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kDriverPassed) << err.str();
  EXPECT_EQ(reports.find("lockroom: store:"), std::string::npos) << reports;
  EXPECT_LT(watch.most(), kSmallDisk) << "the data folder took " << watch.most() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Levels, SmallDisk, ::testing::Values("l1_walkthrough.txt", "l2_walkthrough.txt"),
                         scriptTestName);

}  // namespace
}  // namespace lockroom::test

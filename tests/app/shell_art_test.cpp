// The shipped art holds every clip, label and frame the shell relies on.

#include <gtest/gtest.h>

#include <sstream>

#include "app/shell_art.h"
#include "platform/art/art_loader.h"
#include "tests/app/shell_harness.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {
namespace {

std::string describe(const std::vector<ArtProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += p.describe() + "\n";
  return out;
}

TEST(ShellArt, TheStandInArtOfTheseTestsMeetsTheShellsRequirements) {
  ArtRequirements need;
  declareShellArt(need, twoLevels());
  const ClipLibrary art = makeShellArt();
  const auto problems = need.check(art);
  EXPECT_TRUE(problems.empty()) << describe(problems);
}

TEST(ShellArt, TheRequirementsNameWhatIsMissing) {
  ArtRequirements need;
  declareShellArt(need, twoLevels());
  ClipLibrary art = makeShellArt();
  ClipLibrary broken;
  for (auto [name, def] : art.symbols()) {
    if (name == "AdClip") def.labels = {{"a1", 1}};  // nMc without its "a2"
    broken.add(def);
  }
  for (const auto& [name, sound] : art.sounds()) broken.addSound(sound);
  const std::string report = describe(need.check(broken));
  EXPECT_NE(report.find("Main@a5/nMc"), std::string::npos) << report;
  EXPECT_NE(report.find("a2"), std::string::npos) << report;
}

TEST(ShellArt, TheShippedArtMeetsTheShellsRequirements) {
  ClipLibrary art;
  const auto errors = loadArt(openAssetFolder(LOCKROOM_ART_DIR), art);
  std::string loadReport;
  for (const auto& e : errors) loadReport += e.describe() + "\n";
  ASSERT_TRUE(errors.empty()) << loadReport;
  ArtRequirements need;
  declareShellArt(need, twoLevels());
  const auto problems = need.check(art);
  EXPECT_TRUE(problems.empty()) << describe(problems);
}

}  // namespace
}  // namespace lockroom::test

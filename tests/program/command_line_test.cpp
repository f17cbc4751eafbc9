#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/program/run_program.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

class Program : public ::testing::Test {
 protected:
  // The process id and the test name keep parallel runs apart. A parameterised test's name ends in
  // a slash and its index, which makes the folder nested; create_directories makes the parents as
  // well.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lockroom-program-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "a-file") << "not a folder";
    std::ofstream(dir_ / "short.txt") << "expect running\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The placeholders FILE, SCRIPT and DATA stand for a plain file, a script and a data folder.
  std::vector<std::string> expand(std::vector<std::string> args) const {
    // Only an argument that equals a placeholder is replaced, not one that merely contains it. The
    // list is a copy, so the parameter table keeps its placeholders.
    for (auto& a : args) {
      if (a == "FILE") a = (dir_ / "a-file").string();
      if (a == "SCRIPT") a = (dir_ / "short.txt").string();
      if (a == "DATA") a = (dir_ / "data").string();
    }
    return args;
  }
  Ran run(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) const {
    return runLockroom(expand(args), dir_, environment);
  }

  fs::path dir_;
};

struct BadCommandLine {
  std::vector<std::string> args;
  const char* reason;  // part of the one line that explains it
};

// GoogleTest finds this by argument-dependent lookup and prints the arguments when a row fails,
// instead of the raw bytes of the struct.
void PrintTo(const BadCommandLine& line, std::ostream* out) {
  for (const auto& a : line.args) *out << a << ' ';
}

class UsageErrors : public Program, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(UsageErrors, ExitWithTwoAndOneLineThatSaysWhy) {
  const Ran ran = run(GetParam().args);
  EXPECT_EQ(ran.status, 2) << ran.err;
  EXPECT_EQ(ran.out, "");
  // Exactly one newline means one finished line: a usage text after the reason would fail here.
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  EXPECT_EQ(ran.err.rfind("lockroom: ", 0), 0u) << ran.err;
  EXPECT_NE(ran.err.find(GetParam().reason), std::string::npos) << ran.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrors,
    ::testing::Values(BadCommandLine{{"--bogus"}, "--bogus"}, BadCommandLine{{"stray"}, "stray"},
                      BadCommandLine{{"-x"}, "-x"}, BadCommandLine{{"--ads", "maybe"}, "maybe"},
                      BadCommandLine{{"--ads"}, "--ads"},
                      BadCommandLine{{"--network", "sideways", "--headless", "--script", "SCRIPT"}, "sideways"},
                      BadCommandLine{{"--art", "/nonexistent/lockroom-art"}, "/nonexistent/lockroom-art"},
                      BadCommandLine{{"--art", "FILE"}, "--art"}, BadCommandLine{{"--data-dir"}, "--data-dir"},
                      BadCommandLine{{"--data-dir", "FILE", "--headless", "--script", "SCRIPT"}, "is not a folder"},
                      BadCommandLine{{"--data-dir", "FILE"}, "is not a folder"},
                      BadCommandLine{{"--headless"}, "--headless needs --script"},
                      BadCommandLine{{"--headless", "--script", "SCRIPT", "--ads", "simulated"}, "--ads simulated"},
                      BadCommandLine{{"--ads", "fake"}, "--ads fake"},
                      BadCommandLine{{"--data-dir", ""}, "--data-dir needs a name"},
                      BadCommandLine{{"--data-dir", "", "--headless", "--script", "SCRIPT"}, "--data-dir needs a name"},
                      BadCommandLine{{"--headless", "--script", ""}, "--script needs a name"},
                      BadCommandLine{{"--record", ""}, "--record needs a name"},
                      BadCommandLine{{"--version", "--bogus"}, "--bogus"},
                      BadCommandLine{{"--help", "--bogus"}, "--bogus"}));

// The default data folder is the player's own, not an option given: when something else stands
// there, the store says so, naming the folder, and the game runs without saves.
TEST_F(Program, ADefaultDataFolderThatIsAFileIsReportedAndTheGameRunsWithoutSaves) {
  fs::create_directories(dir_ / "xdg");
  std::ofstream(dir_ / "xdg" / "lockroom") << "not a folder";
  const Ran ran = run({"--headless", "--script", "SCRIPT"}, {"XDG_DATA_HOME=" + (dir_ / "xdg").string()});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.err.find("data folder " + (dir_ / "xdg" / "lockroom").string() +
                         " is not a folder (it is a file); progress is not saved this run"),
            std::string::npos)
      << ran.err;
  EXPECT_EQ(ran.err.find("--data-dir"), std::string::npos) << ran.err;
}

TEST_F(Program, HelpShowsTheDefaultsAndExitsWithZero) {
  // Setting XDG_DATA_HOME inside the test folder makes the default data folder predictable,
  // whatever the caller's environment holds.
  const Ran ran = run({"--help"}, {"XDG_DATA_HOME=" + (dir_ / "xdg").string()});
  EXPECT_EQ(ran.status, 0) << ran.err;
  // Newer parsers may wrap long descriptions: white space is run together before looking.
  std::string help;
  // A white space character is dropped when the text so far already ends in a space, and otherwise
  // becomes one space. "data\n    folder" thus turns into "data folder", and the searches below do
  // not depend on line width.
  for (const char c : ran.out)
    if (!(std::isspace(static_cast<unsigned char>(c)) && !help.empty() && help.back() == ' '))
      help += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
  // The art beside the executable, the data folder by XDG, no advertising.
  const std::string art = (fs::path(LOCKROOM_EXECUTABLE).parent_path().parent_path() / "share" / "lockroom").string();
  EXPECT_NE(help.find("(default: " + art + ")"), std::string::npos) << ran.out;
  EXPECT_NE(help.find("(default: " + (dir_ / "xdg" / "lockroom").string() + ")"), std::string::npos) << ran.out;
  EXPECT_NE(help.find("(default: none)"), std::string::npos) << ran.out;
}

TEST_F(Program, VersionExitsWithZero) {
  const Ran ran = run({"--version"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.rfind("lockroom ", 0), 0u) << ran.out;
}

// Without a display SDL would fall back to drivers that show nothing; the window says so in one
// line of its own, naming what it tried, and nothing else speaks first. Asked for by name, such a
// driver is taken (here to replay a script in the window).
struct NoDisplay {
  std::vector<std::string> environment;
  const char* reason;
};

void PrintTo(const NoDisplay& c, std::ostream* out) {
  for (const auto& e : c.environment) *out << e << ' ';
}

class WithoutADisplay : public Program, public ::testing::WithParamInterface<NoDisplay> {};

TEST_P(WithoutADisplay, TheWindowSaysSoInOneLineAndExitsWithOne) {
  // libdbus keeps an allocation for good when SDL fails to reach a display: not the game's to free.
  std::vector<std::string> environment = {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
  for (auto e : GetParam().environment) environment.push_back(e == "XDG_RUNTIME_DIR=DIR" ? "XDG_RUNTIME_DIR=" + dir_.string() : e);
  for (const auto& args : {std::vector<std::string>{"--data-dir", "DATA"},
                           std::vector<std::string>{"--data-dir", "DATA", "--script", "SCRIPT"}}) {
    const Ran ran = run(args, environment);
    EXPECT_EQ(ran.status, 1) << ran.err;
    EXPECT_EQ(ran.err.rfind("lockroom: no display: ", 0), 0u) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
    EXPECT_NE(ran.err.find(GetParam().reason), std::string::npos) << ran.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithoutADisplay,
    ::testing::Values(NoDisplay{{"XDG_RUNTIME_DIR=DIR"}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      NoDisplay{{"-XDG_RUNTIME_DIR"}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                      NoDisplay{{"-XDG_RUNTIME_DIR", "DISPLAY=:65000"}, "the display DISPLAY names (\":65000\") cannot be reached"},
                      NoDisplay{{"XDG_RUNTIME_DIR=DIR", "WAYLAND_DISPLAY=no-such-compositor"},
                                "the display WAYLAND_DISPLAY names (\"no-such-compositor\") cannot be reached"}));

TEST_F(Program, WithoutADisplayADriverAskedForByNameIsTaken) {
  const Ran ran = run({"--data-dir", "DATA", "--script", "SCRIPT"},
                      {"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                       "XDG_RUNTIME_DIR=" + dir_.string()});
  EXPECT_EQ(ran.status, 0) << ran.err;
}

// A script that cannot be played is named before a display is looked for, as headless.
TEST_F(Program, AMissingScriptIsNamedBeforeTheDisplay) {
  const std::string missing = (dir_ / "missing.txt").string();
  for (const auto& args : {std::vector<std::string>{"--script", missing},
                           std::vector<std::string>{"--headless", "--script", missing}}) {
    const Ran ran = run(args, {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", "-XDG_RUNTIME_DIR"});
    EXPECT_EQ(ran.status, 2) << ran.err;
    EXPECT_EQ(ran.err.rfind(missing + ": cannot read the script", 0), 0u) << ran.err;
    EXPECT_EQ(ran.err.find("display"), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace lockroom::test

// runDriver as the command line uses it: script files, art folders and exit statuses.

#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>

#include "platform/assets/sdl/rwops_source.h"
#include "tests/driver/driver_harness.h"

namespace lockroom::test {
namespace {

class DriverFiles : public DriverTest {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  int runFile(const std::string& script, const std::string& art) {
    out.str("");
    err.str("");
    options.script = script;
    options.artFolder = art;
    options.openArt = openAssetFolder;
    return runDriver(options, fixtureFactory(fixture), out, err);
  }

  const std::string fixtureArt = std::string(LOCKROOM_FIXTURE_ART);
  const std::string scripts = std::string(LOCKROOM_TEST_FIXTURES) + "/scripts";
};

TEST_F(DriverFiles, AScriptThatCannotBeReadOrParsedExitsWithTwoBeforeAnythingRuns) {
  const std::string missing = (dir / "missing.txt").string();
  EXPECT_EQ(runFile(missing, fixtureArt), kDriverBadScript);
  EXPECT_EQ(err.str(), missing + ": cannot read the script: No such file or directory\n");

  // The bad line comes after a line that would leave a record; the record is never written,
  // and the art folder is not even read.
  const std::string bad = write("bad.txt", "focus lost\nexpect running\nwait a while\n");
  EXPECT_EQ(runFile(bad, (dir / "no-art").string()), kDriverBadScript);
  EXPECT_EQ(err.str(), bad + ":3: wait takes a number of milliseconds\n");
  EXPECT_EQ(runFile(scripts + "/bad_line.txt", fixtureArt), kDriverBadScript);
  EXPECT_EQ(err.str(), scripts + "/bad_line.txt:3: unknown command \"tapp\"\n");
  EXPECT_TRUE(std::filesystem::is_empty(options.dataDir));
}

// A line that fails is echoed with its control bytes escaped: an escape sequence in a script
// never reaches the terminal as one.
TEST_F(DriverFiles, AFailingLineIsEchoedWithItsControlBytesEscaped) {
  const std::string script = write("escapes.txt", "expect running\nexpect missing\x1b[2J\x07 visible\n");
  EXPECT_EQ(runFile(script, fixtureArt), kDriverFailed);
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\x07'), std::string::npos) << err.str();
  EXPECT_EQ(err.str().rfind(script + ":2: expect missing\\x1b[2J\\x07 visible / ", 0), 0u) << err.str();
}

// A script whose every line doubles a variable, run in a child under a memory cap (where the
// sanitizer's own reservations allow one): the variable limit ends it with 2 and a reason, long
// before memory runs out; nothing aborts.
TEST_F(DriverFiles, ADoublingScriptUnderAMemoryCapEndsWithTwo) {
  std::string text = "set A xx\n";
  for (int i = 0; i < 40; ++i) text += "set A $A$A\n";
  const std::string script = write("double.txt", text + "tap $A\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);
#if !defined(__SANITIZE_ADDRESS__)
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
#endif
    const int status = runFile(script, fixtureArt);
    const bool named = err.str() == script + ":11: the value of A is 2048 bytes long, over the limit of 1024\n";
    _exit(named ? status : 100);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kDriverBadScript);
}

TEST_F(DriverFiles, ArtThatDoesNotLoadExitsWithOneAndSaysWhy) {
  const std::string art = (dir / "art").string();
  write("art/broken.json", "{ \"symbols\": ");
  write("art/index.txt", "broken.json\n");
  const std::string script = write("ok.txt", "expect running\n");
  EXPECT_EQ(runFile(script, art), kDriverFailed);
  EXPECT_NE(err.str().find("broken.json"), std::string::npos) << err.str();
}

TEST_F(DriverFiles, ExitStatusIsZeroWhenEveryLineHeldAndOneAtTheFirstFailure) {
  EXPECT_EQ(runFile(write("pass.txt", "expect running\nexpect . label a1\n"), fixtureArt), kDriverPassed) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string failing = write("fail.txt", "expect running\n\nexpect . label a3\nexpect nothing visible\n");
  EXPECT_EQ(runFile(failing, fixtureArt), kDriverFailed);
  EXPECT_EQ(err.str(), failing + ":3: expect . label a3 / label \"a1\" (frame 1)\n");
}

// A whole play of the fixture room from its script file, ending in a picture of the view.
TEST_F(DriverFiles, TheFixtureWalkthroughPlaysThroughAndTakesAShot) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // the shot is written next to the run
  const int status = runFile(scripts + "/fixture_walkthrough.txt", fixtureArt);
  std::filesystem::current_path(before);
  ASSERT_EQ(status, kDriverPassed) << err.str();

  std::ifstream png(dir / "fixture_room.png", std::ios::binary);
  ASSERT_TRUE(png) << "no picture was written";
  char signature[8] = {};
  png.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_GT(std::filesystem::file_size(dir / "fixture_room.png"), 1000u);
}

// A picture at a phone's size: the stage stretched to 2400 x 1080 as the phone shows it.
TEST_F(DriverFiles, AShotTakesTheSizeItIsGiven) {
  const std::string file = (dir / "phone.png").string();
  const std::string script =
      write("phone.txt", "shot " + file + " 2400 1080\nshot " + (dir / "stage.png").string() + "\n");
  ASSERT_EQ(runFile(script, fixtureArt), kDriverPassed) << err.str();
  // The width and height of a PNG are the big-endian words at bytes 16 and 20.
  const auto size = [](const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto word = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    return std::pair{word(16), word(20)};
  };
  EXPECT_EQ(size(file), (std::pair{2400, 1080}));
  EXPECT_EQ(size(dir / "stage.png"), (std::pair{1280, 720}));
}

TEST_F(DriverFiles, AShotThatCannotBeWrittenFailsTheLine) {
  const std::string script = write("shot.txt", "shot " + (dir / "no/such/folder/x.png").string() + "\n");
  EXPECT_EQ(runFile(script, fixtureArt), kDriverFailed);
  EXPECT_EQ(err.str().rfind(script + ":1: shot " + (dir / "no/such/folder/x.png").string() +
                                " / could not write the picture: ",
                            0),
            0u)
      << err.str();
}

}  // namespace
}  // namespace lockroom::test

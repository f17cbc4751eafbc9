#pragma once

// Runs script text through the driver against the hand-made fixture library, in a fresh data
// folder per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "desktop/render/shot.h"
#include "driver/runner.h"
#include "tests/driver/fixture_app.h"
#include "tests/driver/fixture_library.h"

namespace lockroom::test {

class DriverTest : public ::testing::Test {
 public:
  void SetUp() override {
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("lockroom-driver-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    options.dataDir = (dir / "data").string();
    options.shot = renderShotSized;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Parses and runs `text` as the script "s.txt"; returns the exit status.
  int run(const std::string& text) {
    out.str("");
    err.str("");
    const ParsedScript parsed = parseScript(text, "s.txt");
    if (parsed.error) {
      ADD_FAILURE() << "script does not parse: " << parsed.error->describe();
      return -1;
    }
    return runScript(parsed.script, library, options, fixtureFactory(fixture), out, err);
  }

  // Runs `text` and returns what it printed on err (empty when it passed).
  std::string failureOf(const std::string& text) {
    const int status = run(text);
    const std::string message = err.str();
    if (status == 0 && !message.empty()) ADD_FAILURE() << "passed but printed " << message;
    if (status != 0 && status != 1) ADD_FAILURE() << "exit status " << status;
    if (status == 1 && message.empty()) ADD_FAILURE() << "failed without a message";
    return message;
  }

  std::filesystem::path dir;
  ClipLibrary library = makeFixtureLibrary();
  DriverOptions options;
  FixtureOptions fixture;
  std::ostringstream out, err;
};

}  // namespace lockroom::test

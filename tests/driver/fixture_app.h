#pragma once

// A small application for the driver's tests: it puts a root symbol on the stage and wires the
// clips that exist of tests/driver/fixture_library.h and of the room in tests/fixtures/art to
// the services, so that every kind of command and expectation has something real to act on.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/probes.h"
#include "platform/application.h"

namespace lockroom::test {

struct FixtureOptions {
  std::string root = "Main";
  bool shell = true;  // the shell flags can be read
  bool level = true;  // a level is running
};

// The level the fixture holds: flag 1 set, item 1 taken, panel 3 7, zoom 1 2 at 1. A tap on
// "button" sets flag 2.
class FixtureLevel : public LevelProbe {
 public:
  std::optional<int> flag(int n) const override;
  std::optional<bool> itemTaken(int n) const override;
  std::vector<int> panel() const override { return panel_; }
  std::optional<int> zoom(int scene, int k) const override;

  void setFlag(int n, int v) { flags_[n] = v; }

 private:
  std::map<int, int> flags_{{1, 1}, {2, 0}};
  std::map<int, bool> items_{{1, true}, {2, false}};
  std::vector<int> panel_{3, 7};
};

// Shell flags: paused (unset until the first activation), backKeys, stageActivations, online,
// adsLoaded.
ApplicationFactory fixtureFactory(FixtureOptions options = {});

}  // namespace lockroom::test

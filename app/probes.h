#pragma once

// What the driver may read back of a running game: the shell flags of the app shell and the
// tables of the level object it holds. A game that offers them is a GameProbes as well as an
// Application; probesOf() asks it for them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"

namespace lockroom {

// Read-only view of the running level, for the driver's expectations.
class LevelProbe {
 public:
  virtual ~LevelProbe() = default;
  virtual std::optional<int> flag(int n) const = 0;
  virtual std::optional<bool> itemTaken(int n) const = 0;
  virtual std::vector<int> panel() const = 0;
  virtual std::optional<int> zoom(int scene, int k) const = 0;
};

class GameProbes {
 public:
  virtual ~GameProbes() = default;
  // A shell flag as text ("true", "false" or a number); nullopt if there is no such flag.
  virtual std::optional<std::string> shellFlag(std::string_view name) const = 0;
  // The level object the app shell holds now, if any.
  virtual const LevelProbe* runningLevel() const = 0;
  // Whether the probes answer yet (false: the driver says "not available yet").
  virtual bool hasShell() const { return true; }
};

// The probes of `app`, or null for an application that offers none.
inline const GameProbes* probesOf(const Application* app) { return dynamic_cast<const GameProbes*>(app); }

}  // namespace lockroom

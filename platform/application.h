#pragma once

// One run of the game as a front end (the window or the headless driver) sees it: the services
// it is given, and what the driver may read back from it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/stage.h"
#include "platform/services/ads.h"
#include "platform/services/app_events.h"
#include "platform/services/browser.h"
#include "platform/store/local_store.h"
#include "platform/services/network_status.h"
#include "platform/services/sound.h"

namespace lockroom {

struct Services {
  Stage& stage;
  Scheduler& scheduler;
  const ClipLibrary& library;
  SoundService& sound;
  StoreProvider& stores;
  NetworkStatus& network;
  Browser& browser;
  AdService* ads;  // null where the system has no advertising service
  AppEvents& events;
};

// Read-only view of the running level, for the driver's expectations.
class LevelProbe {
 public:
  virtual ~LevelProbe() = default;
  virtual std::optional<int> flag(int n) const = 0;
  virtual std::optional<bool> itemTaken(int n) const = 0;
  virtual std::vector<int> panel() const = 0;
  virtual std::optional<int> zoom(int scene, int k) const = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  // Puts the main clip on the stage and runs the start-up; called once, inside a step.
  virtual void start() = 0;
  // A shell flag as text ("true", "false" or a number); nullopt if there is no such flag.
  virtual std::optional<std::string> shellFlag(std::string_view /*name*/) const { return std::nullopt; }
  // The level object the app shell holds now, if any.
  virtual const LevelProbe* runningLevel() const { return nullptr; }
  // Whether the app knows these probes at all (false: the driver says "not available yet").
  virtual bool hasShell() const { return false; }
};

using ApplicationFactory = std::function<std::unique_ptr<Application>(Services&)>;

}  // namespace lockroom

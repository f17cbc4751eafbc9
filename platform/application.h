#pragma once

// One run of the game as a front end (the window or the headless driver) sees it: the services
// it is given. What the driver reads back of the game it runs is the game's own (app/probes.h).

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

class Application {
 public:
  virtual ~Application() = default;
  // Puts the main clip on the stage and runs the start-up; called once, inside a step.
  virtual void start() = 0;
};

using ApplicationFactory = std::function<std::unique_ptr<Application>(Services&)>;

}  // namespace lockroom

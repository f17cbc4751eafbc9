#pragma once

// One run of the application under the driver: the stage, the clock and the scripted services,
// and the application built on them. A restart throws the whole session away (the system ends
// the process: no handler runs, nothing is saved) and builds a new one on the same data folder.

#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/stage.h"
#include "platform/services/app_events.h"
#include "platform/services/fake_ads.h"
#include "platform/services/recording_browser.h"
#include "platform/services/recording_sound.h"
#include "platform/services/scripted_network.h"
#include "platform/store/sqlite_store.h"

namespace lockroom {

class AppSession {
 public:
  AppSession(const ClipLibrary& library, std::string dataDir, bool fakeAds, bool networkUp);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // Creates the application and brings it up as the system does: start-up, then activation.
  // Returns false (with the reason) when the factory gives no application.
  bool start(const ApplicationFactory& factory, std::string& problem);

  Stage& stage() { return stage_; }
  const Stage& stage() const { return stage_; }
  Scheduler& scheduler() { return scheduler_; }
  const ClipLibrary& library() const { return library_; }
  const std::string& dataDir() const { return dataDir_; }
  RecordingSound& sound() { return sound_; }
  ScriptedNetwork& network() { return network_; }
  RecordingBrowser& browser() { return browser_; }
  FakeAds* ads() { return ads_.get(); }
  AppEvents& events() { return events_; }
  const Application* app() const { return app_.get(); }
  bool exited() const { return events_.exited(); }

 private:
  const ClipLibrary& library_;
  std::string dataDir_;
  // Declared in the order they are needed; the application goes first when the session ends.
  Stage stage_;
  Scheduler scheduler_;
  RecordingSound sound_;
  SqliteStoreProvider stores_;
  ScriptedNetwork network_;
  RecordingBrowser browser_;
  std::unique_ptr<FakeAds> ads_;
  AppEvents events_;
  Services services_;
  std::unique_ptr<Application> app_;
};

}  // namespace lockroom

#include "driver/app_session.h"

namespace lockroom {

AppSession::AppSession(const ClipLibrary& library, std::string dataDir, bool fakeAds, bool networkUp)
    : library_(library),
      dataDir_(std::move(dataDir)),
      scheduler_(stage_),
      sound_(scheduler_, library_),
      stores_(dataDir_),
      network_(networkUp),
      ads_(fakeAds ? std::make_unique<FakeAds>() : nullptr),
      services_{stage_, scheduler_, library_, sound_, stores_, network_, browser_, ads_.get(), events_} {}

AppSession::~AppSession() {
  // The application may hold timers, clips and subscriptions of everything else; what the clip
  // tree keeps alive in its actions and handlers goes while the clock is still there.
  app_.reset();
  stage_.setRoot(nullptr);
}

bool AppSession::start(const ApplicationFactory& factory, std::string& problem) {
  app_ = factory ? factory(services_) : nullptr;
  if (!app_) {
    problem = "no application was created";
    return false;
  }
  stage_.step([&] { app_->start(); }, "the start of the game");
  // The system reports the activation of an application that has come up as an event of its own.
  stage_.step([&] { events_.activate(); }, "the activation");
  return true;
}

}  // namespace lockroom

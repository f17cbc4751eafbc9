#pragma once

// The game in a desktop window: the art, the stage, the real services and the real-time loop.
//
// The loop is driven by events: it sleeps until the next input or until the scheduler's next
// due time (frame ticks count only while something animates), moves the scheduler on to the
// real time elapsed, and redraws only when the stage says something visible changed. An idle
// scene costs next to nothing. The stage is scaled to fill the window in both directions, or
// with its aspect ratio kept (stage_view.h).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "desktop/render/renderer.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/window/event_wait.h"
#include "desktop/window/game_window.h"
#include "desktop/window/stage_view.h"
#include "platform/application.h"
#include "platform/services/app_events.h"

namespace lockroom {

class PendingCalls;
class SimulatedAds;
class SdlSound;
class SqliteStoreProvider;
class LinuxNetworkStatus;
class SdlBrowser;
class InputRecorder;
class FdWatch;
class FrameStats;

struct WindowOptions {
  std::string dataDir, artFolder;  // dataDir empty: the user's data directory
  std::string cacheDir;            // what is kept only to be quicker (pictures drawn); empty: nothing
  std::string ads = "none";        // none | simulated
  bool fullscreen = false;
  std::string recordFile;  // where the recording of what the player did goes at the end, if set
  bool keepAspect = false;  // the stage keeps its shape, centred, the rest in its backdrop colour
  Drawing drawing = Drawing::Automatic;
  // A phone's own services in place of the desktop's: when set, the window takes this network
  // status and advertising service, and runs the calls their threads left for the game thread
  // on every turn of the loop.
  NetworkStatus* systemNetwork = nullptr;
  AdService* systemAds = nullptr;
  PendingCalls* pending = nullptr;
  // How the loop sleeps; unset: chosenWaitKind() (event_wait.h).
  std::optional<WaitKind> wait;
  // Stores of the system's own in place of the SQLite stores of dataDir (a browser keeps them).
  StoreProvider* systemStores = nullptr;
};

// Runs the game in a window until it ends. Exit status: 0, or 1 when the art cannot be loaded
// or the window cannot be opened (the reasons are printed on standard error).
int runWindow(const WindowOptions& options, const ApplicationFactory& factory);

class WindowApp {
 public:
  // Longest sleep while network changes are polled for (only when they cannot be watched).
  static constexpr int kNetworkPollMs = 250;

  WindowApp(WindowOptions options, ApplicationFactory factory);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Loads the art, opens the window, makes the services, creates and starts the application
  // and activates it. False with the reasons in `error` (one a line) when any of it fails.
  bool open(std::string& error);

  // One turn of the loop: waitForWork, then step. False once the game has ended.
  bool iterate(int maxWaitMs = -1);
  // Sleeps until input arrives or something is due (no longer than maxWaitMs when that is not
  // negative); before it sleeps, it takes the pictures the workers made ahead.
  void waitForWork(int maxWaitMs = -1);
  // Does what there is to do now, without waiting: handles the events SDL has, network changes
  // and the calls other threads left, moves time on and draws what changed. A host that runs
  // its own loop (a browser's frame callback) calls this alone. False once the game has ended.
  bool step();
  // Turns until the game ends; the exit status. A fatal signal or an error that reaches the loop
  // writes what the player did so far into the data folder (crash_report.h).
  int run();
  // Ends the recording of what the player did (recorder.h) at the current time, closes
  // WindowOptions::recordFile (written as the game went) if that is set, and returns it.
  const std::string& finishRecording();
  // Turns until `done` holds or the game ends; false if it ended or `maxTurns` passed first.
  bool runUntil(const std::function<bool()>& done, int maxTurns, int maxWaitMs = 50);
  bool ended() const { return ended_; }
  // The LOCKROOM_STATS summary on standard error, when that is on.
  void printStats() const;

  // --- for the tests ---
  Stage& stage() { return stage_; }
  Scheduler& scheduler() { return scheduler_; }
  AppEvents& events() { return events_; }
  const ClipLibrary& library() const { return *library_; }
  SDL_Window* window() const { return window_->window(); }
  // How the window draws: Gpu or Software.
  Drawing drawing() const { return window_->drawing(); }
  SimulatedAds* simulatedAds() const { return simulatedAds_.get(); }
  bool active() const { return active_; }
  bool handCursor() const { return hand_; }
  int redraws() const { return redraws_; }  // frames presented
  // The window shows the stage as it stands, every picture exact: nothing changed since the
  // last frame and no picture stands in for one still being made.
  bool upToDate() const;
  // What the frames have cost (see RenderStats).
  const RenderStats& renderStats() const { return renderer_->stats(); }
  // Draws the current view into the window's back buffer and reads it back (ARGB8888).
  SurfacePtr capture();
  // Window pixels per stage unit.
  double scaleX() const;
  double scaleY() const;

 private:
  Micros wallClock() const;
  int sleepMs(int maxWaitMs) const;
  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& e);
  void pointerDown(Point stagePoint);
  void pointerUp(Point stagePoint);
  void key(DeviceKey k);
  void updateFocus();
  void endGame();
  void pollNetwork();
  bool networkPolled() const;
  void advanceClock();
  // Paints what changed since the last frame; false when nothing did (nothing to present).
  bool drawFrame();
  // Something to draw: the stage changed, or the renderer wants a frame (exact pictures came, a
  // resized picture held still).
  bool frameDue() const;
  // Shows what the last frame changed.
  void present();
  void updateCursor();
  void applyKeepAwake();
  Point stagePointOfWindow(double x, double y) const;
  Point stagePointOfFinger(const SDL_TouchFingerEvent& f) const;
  StageView outputView() const;

  WindowOptions options_;
  ApplicationFactory factory_;
  bool sdlVideo_ = false;
  std::unique_ptr<ClipLibrary> library_;
  Stage stage_;
  Scheduler scheduler_{stage_};
  AppEvents events_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  WaitKind waitKind_ = WaitKind::Sdl;
  std::unique_ptr<EventWait> wait_;
  SDL_Cursor* arrowCursor_ = nullptr;
  SDL_Cursor* handCursor_ = nullptr;

  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<SqliteStoreProvider> stores_;
  std::unique_ptr<LinuxNetworkStatus> network_;
  std::unique_ptr<FdWatch> networkWatch_;  // network changes as SDL events
  std::unique_ptr<SdlBrowser> browser_;
  std::unique_ptr<SimulatedAds> simulatedAds_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<InputRecorder> recorder_;

  std::chrono::steady_clock::time_point epoch_;
  bool ended_ = false;
  bool focused_ = true, minimized_ = false, adHolds_ = false;
  bool active_ = false;  // what the game was last told
  std::optional<bool> keepAwake_;
  std::optional<SDL_FingerID> finger_;
  std::optional<Point> mouse_;  // where the mouse is, in window coordinates, while it is in the window
  bool hand_ = false;
  int redraws_ = 0;
  std::unique_ptr<FrameStats> stats_;  // LOCKROOM_STATS=1
};

}  // namespace lockroom

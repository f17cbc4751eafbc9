/*
 * Runs the game in an SDL window. `open` builds the display, art, services and application in the
 * order they depend on one another, and the destructor takes them down again, also after an `open`
 * that stopped halfway. In between, each turn sleeps in `waitForWork`, then `step` moves the
 * clock, handles SDL events and draws if a frame is due. Pointer, key, focus and network changes
 * meant for the game are written to the recorder at the scheduler's time just before the game
 * hears of them, while those an advertisement takes are not recorded. Once `ended_` is set, turns
 * do nothing more and return false.
 */
#include "desktop/window/window_app.h"

#include <poll.h>

#include <algorithm>
#include <future>
#include <iostream>

#include "desktop/render/sdl_libraries.h"
#include "desktop/render/shot.h"
#include "desktop/window/crash_report.h"
#include "desktop/window/event_wait.h"
#include "desktop/window/fd_watch.h"
#include "desktop/window/frame_stats.h"
#include "desktop/window/game_window.h"
#include "desktop/window/input_map.h"
#include "desktop/window/recorder.h"
#include "desktop/window/simulated_ads.h"
#include "platform/art/art_loader.h"
#include "platform/assets/sdl/rwops_source.h"
#include "platform/runtime/report.h"
#include "platform/services/linux_network.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/services/pending_calls.h"
#include "platform/store/sqlite_store.h"

namespace lockroom {

int runWindow(const WindowOptions& options, const ApplicationFactory& factory) {
  // Stays 1 when `open` fails; otherwise the result of `run` replaces it.
  int status = 1;
  {
    // The inner block ends the window's life before `quitSdlLibraries` runs, because the
    // destructor still frees cursors and quits the video subsystem.
    WindowApp app(options, factory);
    std::string error;
    if (app.open(error)) {
      status = app.run();
      app.printStats();
    } else {
      for (const std::string_view line : startFailureLines(error)) reportLine(line);
    }
  }
  // Everything SDL and its libraries still hold goes before the process ends.
  quitSdlLibraries();
  return status;
}

WindowApp::WindowApp(WindowOptions options, ApplicationFactory factory)
    : options_(std::move(options)), factory_(std::move(factory)), stats_(FrameStats::fromEnvironment()) {}

WindowApp::~WindowApp() {
  // The game goes first, while everything it may still touch exists.
  app_.reset();
  // Goes after `app_`, which was built on this object, and before the services it was filled with.
  services_.reset();
  simulatedAds_.reset();
  browser_.reset();
  // The watch was made on the descriptor of `network_`, so it stops before that descriptor's owner
  // goes.
  networkWatch_.reset();
  network_.reset();
  stores_.reset();
  sound_.reset();
  // Members die in reverse order of declaration, so `scheduler_` would go before `stage_`.
  // Dropping the clip tree here lets it go while the clock still exists.
  stage_.setRoot(nullptr);
  renderer_.reset();
  if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
  if (handCursor_) SDL_FreeCursor(handCursor_);
  window_.reset();
  wait_.reset();
  // Set only when `startDisplay` succeeded, so the quit is matched to a start that took place.
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowApp::open(std::string& error) {
  if (options_.ads != "none" && options_.ads != "simulated") {
    error = "unknown advertising mode \"" + options_.ads + "\" (none or simulated)";
    return false;
  }
  // Must exist before the task below, which fills it from another thread. This thread leaves it
  // alone until `artLoad.get()` has returned.
  library_ = std::make_unique<ClipLibrary>();
  // The art is read while the display starts up; neither needs the other.
  auto artLoad =
      std::async(std::launch::async, [this] { return loadArt(openAssetFolder(options_.artFolder), *library_); });

  // Touches are handled as touches; the mouse events SDL would make of them are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also counts as a click in the game, and a
  // fullscreen window stays up when the focus goes elsewhere.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  std::string displayError;
  sdlVideo_ = startDisplay(displayError);
  // Waits for the reading thread before either result is looked at, so no return below leaves it
  // running. When both art and display fail, the art's errors are the ones reported.
  const auto artErrors = artLoad.get();
  if (!artErrors.empty()) {
    error.clear();
    for (const auto& e : artErrors) error += e.describe() + "\n";
    return false;
  }
  if (!sdlVideo_) {
    error = displayError;
    return false;
  }
  window_ = GameWindow::open(options_.fullscreen, options_.drawing, error);
  if (!window_) return false;
  renderer_ = window_->drawClips(*library_, RasterDiskCache::open(pictureCacheIn(options_.cacheDir)));
  waitKind_ = options_.wait.value_or(chosenWaitKind());
  wait_ = makeEventWait(waitKind_);
  arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

  sound_ = std::make_unique<SdlSound>(*library_);
  const std::string dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  // Copied before the stores are opened and the game starts, so that the copy holds the saves as
  // they were when the recording began.
  const std::string savesCopy = options_.recordFile.empty() ? "" : copySavesForReplay(dataDir, options_.recordFile);
  if (!options_.systemStores) stores_ = std::make_unique<SqliteStoreProvider>(dataDir);
  StoreProvider& stores = options_.systemStores ? *options_.systemStores : *stores_;
  if (!options_.systemNetwork) {
    network_ = std::make_unique<LinuxNetworkStatus>();
    networkWatch_ = std::make_unique<FdWatch>(network_->pollFd(), 0);
  }
  NetworkStatus& network = options_.systemNetwork ? *options_.systemNetwork : *network_;
  // Made even when no file is asked for: the crash reporter and `finishRecording` use it too. It
  // starts from the conditions the game begins under: network state, advertising mode and saves.
  recorder_ = std::make_unique<InputRecorder>(
      RecordingStart{network.anyActive(), options_.ads == "simulated", savesCopy});
  // A recording that cannot be written is reported, but the game starts all the same.
  if (std::string recordError; !options_.recordFile.empty() && !recorder_->writeTo(options_.recordFile, recordError))
    reportLine(recordError + "; what is played is not recorded");
  browser_ = std::make_unique<SdlBrowser>();
  if (options_.ads == "simulated") {
    simulatedAds_ = std::make_unique<SimulatedAds>(scheduler_);
    // While an advertisement has the focus the game counts as inactive, just as when the window
    // loses focus; `updateFocus` combines the reasons.
    simulatedAds_->onFocus([this](bool hasFocus) {
      adHolds_ = !hasFocus;
      updateFocus();
    });
  }
  // A system service wins over the simulated one; with neither, the game gets a null pointer.
  AdService* ads = options_.systemAds ? options_.systemAds : simulatedAds_.get();
  services_ = std::make_unique<Services>(
      Services{stage_, scheduler_, *library_, *sound_, stores, network, *browser_, ads, events_});
  // Game time counts from here, so the time spent loading art and opening the window is not part
  // of it.
  epoch_ = std::chrono::steady_clock::now();
  app_ = factory_(*services_);
  if (!app_) {
    error = "the game could not be created";
    return false;
  }
  stage_.step([&] { app_->start(); }, "the start of the game");
  // Set before the first activation, so that later focus events are compared with what the game
  // has been told.
  active_ = true;
  stage_.step([&] { events_.activate(); }, "the activation");
  stage_.markDirty();
  return true;
}

// --- the loop ---

Micros WindowApp::wallClock() const {
  // Whole milliseconds, the unit of a recording's waits, so that a replay lands on the same instants.
  const auto elapsed = std::chrono::steady_clock::now() - epoch_;
  const Micros t = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  // Rounds down: 12,345 microseconds become 12,000.
  return t - t % kMillis;
}

// Works out the sleep as the shortest of several limits, where -1 means no limit. With a timer due
// in 400 ms, a polled network (250) and `maxWaitMs` 50, the answer is 50; with a frame due it is
// 0.
int WindowApp::sleepMs(int maxWaitMs) const {
  int wait = -1;  // until input
  if (auto due = scheduler_.nextDue()) {
    const Micros left = *due - wallClock();
    // Rounded up, since waking early would find nothing due: 1,500 microseconds left give (1500 +
    // 999) / 1000 = 2 ms. The cap keeps the cast within an int.
    wait = left <= 0 ? 0 : static_cast<int>(std::min<Micros>((left + 999) / 1000, 1 << 30));
  }
  if (networkPolled()) wait = wait < 0 ? kNetworkPollMs : std::min(wait, kNetworkPollMs);
  // A picture drawn stretched while resized is drawn exact once it has held still.
  if (const auto still = renderer_ ? renderer_->redrawInMs() : std::nullopt)
    wait = wait < 0 ? *still : std::min(wait, *still);
  if (frameDue()) wait = 0;
  if (maxWaitMs >= 0) wait = wait < 0 ? maxWaitMs : std::min(wait, maxWaitMs);
  return wait;
}

bool WindowApp::frameDue() const {
  // The renderer may want a frame though nothing on stage changed: exact pictures came for
  // stand-ins, or a resized picture has held still.
  return stage_.dirty() || (simulatedAds_ && simulatedAds_->dirty()) || (renderer_ && renderer_->frameWanted());
}

// Stricter than having no frame due: pictures still being made, or a stretched picture waiting to
// be redrawn, also count as not up to date.
bool WindowApp::upToDate() const {
  return !frameDue() && renderer_->awaitedPictures() == 0 && !renderer_->redrawInMs();
}

void WindowApp::waitForWork(int maxWaitMs) {
  if (ended_) return;
  int wait = sleepMs(maxWaitMs);
  if (wait == 0) return;
  // Pictures the workers made are taken before the loop sleeps.
  const bool worked = renderer_ && renderer_->takeMadeAhead();
  // Pictures just taken may have made a frame due, so the sleep is skipped and the turn counts as
  // one wake-up.
  const int woke = worked ? 1 : wait_->wait(wait);
  if (stats_) stats_->woke(woke);
}

bool WindowApp::step() {
  if (ended_) return false;
  SDL_Event e;
  // Moved on before the events, so that input is handled and recorded at the present time and not
  // at the time before the sleep. The second call below takes in the time the handlers used.
  advanceClock();
  while (!ended_ && SDL_PollEvent(&e)) handle(e);
  if (!ended_) pollNetwork();
  if (!ended_ && options_.pending && !options_.pending->empty()) stage_.step([&] { options_.pending->runAll(); });
  if (!ended_) advanceClock();
  if (events_.exited()) ended_ = true;
  if (ended_) return false;
  applyKeepAwake();
  if (frameDue()) {
    // False means that nothing was painted; then nothing is presented and `redraws_` does not
    // count it.
    if (drawFrame()) {
      present();
      ++redraws_;
      if (stats_) stats_->presented();
    }
    // Checked after a drawn frame as well as on mouse events, because a button can appear or leave
    // under a mouse that holds still.
    updateCursor();
  }
  return true;
}

bool WindowApp::iterate(int maxWaitMs) {
  waitForWork(maxWaitMs);
  return step();
}

int WindowApp::run() {
  CrashReporter crashes(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir, *recorder_);
  std::size_t faults = 0;
  try {
    for (bool going = true; going;) {
      going = iterate();
      // The count is compared after the turn and before `going` is tested, so a fault in the
      // game's last turn is still recorded.
      if (stage_.faults().count() == faults) continue;
      const Fault& fault = stage_.faults().last();
      recorder_->fault(scheduler_.now(), fault);
      // The first fault alone writes a report; later ones go into the recording.
      if (faults == 0) crashes.write("fault", "the game met a fault and went on (" + fault.running + ")");
      faults = stage_.faults().count();
    }
  } catch (...) {
    crashes.write("crash", "an error nothing caught ended the game: " + describeException(std::current_exception()));
    return 1;
  }
  finishRecording();
  return 0;
}

// Ends the recording with whether the game exited by itself or was closed from outside. The script
// is returned even if closing the file failed, and the reference belongs to `recorder_`.
const std::string& WindowApp::finishRecording() {
  recorder_->end(scheduler_.now(), events_.exited());
  // The file was written as the game went (InputRecorder::writeTo).
  if (std::string error; !recorder_->close(error))
    reportLine(error);
  else if (recorder_->writing())
    reportLine("what was played is recorded in " + options_.recordFile);
  return recorder_->script();
}

void WindowApp::printStats() const {
  if (stats_ && window_) stats_->printSummary(std::cerr, nameOf(window_->drawing()), nameOf(waitKind_), renderer_ ? &renderer_->stats() : nullptr);
}

// Tests `done` before each turn and once more at the end, so a condition met by the last turn, or
// by the one that ended the game, still counts. With `maxTurns` 3 there are at most three turns
// and four tests.
bool WindowApp::runUntil(const std::function<bool()>& done, int maxTurns, int maxWaitMs) {
  for (int i = 0; i < maxTurns; ++i) {
    if (done()) return true;
    if (!iterate(maxWaitMs)) return done();
  }
  return done();
}

void WindowApp::advanceClock() {
  const Micros now = wallClock();
  // Time moves forward only; a second call within the same millisecond changes nothing. Timers run
  // by the advance may make the game exit, hence the check after it.
  if (now > scheduler_.now()) scheduler_.advanceTo(now);
  if (events_.exited()) ended_ = true;
}

bool WindowApp::networkPolled() const {
  // Holds only for the window's own network status, when it has a descriptor and the watch does
  // not deliver its changes as events.
  return network_ && network_->pollFd() >= 0 && !(networkWatch_ && networkWatch_->watching());
}

void WindowApp::pollNetwork() {
  if (!networkPolled()) return;
  // The zero timeout makes this a look without waiting; the sleeping is done in `waitForWork`.
  pollfd p{network_->pollFd(), POLLIN, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    recorder_->network(scheduler_.now(), network_->anyActive());
    stage_.step([&] { network_->readChanges(); }, "a network change");
  }
}

// --- input ---

Point WindowApp::stagePointOfWindow(double x, double y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->window(), &w, &h);
  return StageView::of(w, h, options_.keepAspect).toStage({x, y});
}

Point WindowApp::stagePointOfFinger(const SDL_TouchFingerEvent& f) const {
  int w = 0, h = 0;  // a finger's place is given as a share of the window's size
  SDL_GetWindowSize(window_->window(), &w, &h);
  // A finger at 0.5 across a window 1280 wide is at 640, which is then turned into stage units.
  return stagePointOfWindow(f.x * w, f.y * h);
}

void WindowApp::handle(const SDL_Event& e) {
  if (e.type == FdWatch::eventType() && networkWatch_) {
    recorder_->network(scheduler_.now(), network_->anyActive());
    stage_.step([&] { network_->readChanges(); }, "a network change");
    // Comes after `readChanges` has taken what was pending, which could otherwise raise the same
    // event again.
    networkWatch_->rearm();
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      endGame();
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window);
      break;
    case SDL_APP_DIDENTERBACKGROUND:  // a phone put the app away or brought it back: as minimising
    case SDL_APP_DIDENTERFOREGROUND:
      minimized_ = e.type == SDL_APP_DIDENTERBACKGROUND;
      if (!minimized_) stage_.markDirty();
      updateFocus();
      break;
    case SDL_APP_LOWMEMORY:
      renderer_->releaseMemory();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events, so a mouse event made from one would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_ = Point{static_cast<double>(e.button.x), static_cast<double>(e.button.y)};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        pointerDown(stagePointOfWindow(e.button.x, e.button.y));
      else
        pointerUp(stagePointOfWindow(e.button.x, e.button.y));
      updateCursor();
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = Point{static_cast<double>(e.motion.x), static_cast<double>(e.motion.y)};
      updateCursor();
      break;
    case SDL_FINGERDOWN:
      // One finger at a time; others that touch meanwhile are ignored.
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
        pointerDown(stagePointOfFinger(e.tfinger));
      }
      break;
    case SDL_FINGERUP:
      // Only the finger whose press was taken can release it; then the next touch may press.
      if (finger_ && *finger_ == e.tfinger.fingerId) {
        finger_.reset();
        pointerUp(stagePointOfFinger(e.tfinger));
      }
      break;
    case SDL_KEYDOWN:
      if (isFullscreenToggle(e.key)) {
        // Read from the window itself, so the toggle starts from its real state. The mask also
        // contains the plain fullscreen bit, so either kind counts as full. The key goes neither
        // to the game nor into the recording.
        const bool full = (SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_->window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        stage_.markDirty();
      } else if (auto k = deviceKeyFor(e.key)) {
        key(*k);
      }
      break;
    default:
      break;
  }
}

// Cases that break go on to `updateFocus`, which does nothing if the outcome is unchanged. Those
// that return cannot affect the focus or, on closing, have already deactivated the game.
void WindowApp::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      stage_.markDirty();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      stage_.markDirty();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      endGame();
      return;
    case SDL_WINDOWEVENT_LEAVE:
      mouse_.reset();
      return;
    default:
      return;
  }
  updateFocus();
}

void WindowApp::pointerDown(Point p) {
  if (simulatedAds_ && simulatedAds_->covers(p)) return simulatedAds_->pointerDown(p);
  // The owner is looked up before the stage gets the press, which may change what lies at that
  // point.
  recorder_->pointerDown(scheduler_.now(), p, stage_.ownerAt(p));
  stage_.pointerDown(p);
}

void WindowApp::pointerUp(Point p) {
  if (simulatedAds_ && simulatedAds_->fullScreen()) return simulatedAds_->pointerUp(p);
  // A release on the banner still ends the game's press, so that nothing stays pressed.
  recorder_->pointerUp(scheduler_.now(), p, stage_.ownerAt(p));
  stage_.pointerUp(p);
}

void WindowApp::key(DeviceKey k) {
  // A full-screen advertisement has the focus: the back key closes it, other keys are its own.
  if (simulatedAds_ && simulatedAds_->fullScreen()) {
    if (k == DeviceKey::Back) simulatedAds_->back();
    return;
  }
  // Stays false if the handler faults before answering, so the back key then still ends the game.
  bool suppressed = false;
  recorder_->key(scheduler_.now(), k);
  stage_.step([&] { suppressed = events_.key(k); }, "a device key");
  if (k == DeviceKey::Back && !suppressed) endGame();
}

void WindowApp::updateFocus() {
  // All three must agree, and only a change is passed on. A window that loses focus and is then
  // minimised deactivates the game once, and it takes both focus and restoring to activate it
  // again.
  const bool active = focused_ && !minimized_ && !adHolds_;
  if (active == active_ || ended_) return;
  active_ = active;
  recorder_->focus(scheduler_.now(), active);
  if (!active) {
    stage_.step([&] { events_.deactivate(); }, "the deactivation");
  } else {
    stage_.step([&] { events_.activate(); }, "the activation");
    stage_.step([&] { events_.stageActivate(); }, "the stage's activation");
  }
}

void WindowApp::endGame() {
  // As when the system closes an app: it is deactivated first, which is when the game saves.
  if (active_) {
    active_ = false;
    recorder_->focus(scheduler_.now(), false);
    stage_.step([&] { events_.deactivate(); }, "the deactivation");
  }
  ended_ = true;
}

// --- output ---

StageView WindowApp::outputView() const {
  // Drawing goes by the output size in pixels, input by the window size; on a high-density display
  // the two can differ.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_->renderer(), &w, &h);
  return StageView::of(w, h, options_.keepAspect);
}

double WindowApp::scaleX() const { return outputView().scaleX; }

double WindowApp::scaleY() const { return outputView().scaleY; }

bool WindowApp::drawFrame() {
  const StageView view = outputView();
  renderer_->beginFrame(view.transform());
  if (stage_.root()) renderer_->add(*stage_.root());
  // Drawn after the stage, so that the advertisement lies on top.
  if (simulatedAds_) {
    simulatedAds_->draw(*renderer_, view.transform());
    simulatedAds_->clearDirty();
  }
  // Cleared even when the frame turns out to paint nothing; a flag left set would keep `sleepMs`
  // at 0 and the loop would never rest.
  stage_.clearDirty();
  if (!renderer_->endFrame(kStageBackground)) return false;
  fillBars(window_->renderer(), view);
  return true;
}

void WindowApp::present() {
  std::vector<SDL_Rect> shown = renderer_->changed();
  // A bar takes its colour from the stage's edge: it has changed where that edge has.
  for (const Bar& bar : barsOf(outputView()))
    if (std::any_of(shown.begin(), shown.end(), [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &bar.edge); }))
      shown.push_back(bar.pixels);
  window_->present(shown);
}

SurfacePtr WindowApp::capture() {
  // A picture of the window is taken of exact pictures only.
  bool drew = drawFrame();
  if (renderer_->awaitedPictures() > 0) {
    renderer_->waitForAwaited();
    drew = drawFrame() || drew;
  }
  // Nothing needed painting, so the last frame and its bars are put back for reading.
  if (!drew) {
    renderer_->showFrame();
    fillBars(window_->renderer(), outputView());
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_->renderer(), &w, &h);
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat));
  // A surface that could not be made, or a failed read, gives a null result.
  if (s && SDL_RenderReadPixels(window_->renderer(), nullptr, kPixelFormat, s->pixels, s->pitch) != 0) s.reset();
  // Only after the read, because the back buffer's content cannot be relied on once presented.
  present();
  return s;
}

void WindowApp::updateCursor() {
  if (!mouse_) return;
  const Point p = stagePointOfWindow(mouse_->x, mouse_->y);
  // Where an advertisement covers the point, it alone decides, even over a game button beneath.
  const bool hand = simulatedAds_ && simulatedAds_->covers(p) ? simulatedAds_->buttonAt(p) : stage_.buttonAt(p);
  if (hand == hand_) return;
  hand_ = hand;
  SDL_SetCursor(hand ? handCursor_ : arrowCursor_);
}

void WindowApp::applyKeepAwake() {
  const bool on = events_.keepAwake();
  // Unset until the first turn, which therefore always tells SDL. That matters because SDL holds
  // the screen saver off by default, so a game that does not ask to stay awake needs it enabled.
  if (keepAwake_ && *keepAwake_ == on) return;
  keepAwake_ = on;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace lockroom

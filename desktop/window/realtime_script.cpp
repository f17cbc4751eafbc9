#include "desktop/window/realtime_script.h"

#include <chrono>
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/render/renderer.h"
#include "desktop/render/shot.h"
#include "desktop/window/event_wait.h"
#include "desktop/window/frame_stats.h"
#include "desktop/window/game_window.h"
#include "driver/app_session.h"

namespace lockroom {

namespace {

using Clock = std::chrono::steady_clock;

class WindowPacer : public ScriptPacer {
 public:
  WindowPacer() : stats_(FrameStats::fromEnvironment()) {}

  ~WindowPacer() override {
    renderer_.reset();
    window_.reset();
    wait_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  WindowPacer(const WindowPacer&) = delete;
  WindowPacer& operator=(const WindowPacer&) = delete;

  bool open(bool fullscreen, Drawing drawing, std::string& error) {
    if (!startDisplay(error)) return false;
    video_ = true;
    wait_ = makeEventWait(waitKind_);
    window_ = GameWindow::open(fullscreen, drawing, error);
    return window_ != nullptr;
  }

  void command(const Command& c) override {
    if (stats_) stats_->setCause(file_ + ":" + std::to_string(c.line) + ": " + c.source);
  }

  void reach(AppSession& session, Micros t) override {
    anchor(session);
    const Clock::time_point due = epoch_ + std::chrono::microseconds(t);
    for (;;) {
      pumpEvents(session);
      if (renderer_ && renderer_->frameWanted()) changed(session);
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
      if (left <= 0) break;
      // Woken for the exact pictures, or when a resized one has held still.
      auto sleep = left;
      if (const auto still = renderer_ ? renderer_->redrawInMs() : std::nullopt) sleep = std::min<decltype(left)>(sleep, *still);
      // Pictures the workers made are taken before the loop sleeps.
      if (renderer_ && sleep > 0 && renderer_->takeMadeAhead()) {
        if (stats_) stats_->woke();
        continue;
      }
      const int woke = wait_->wait(static_cast<int>(sleep));  // what woke it is handled at the top
      if (stats_) stats_->woke(woke);  // a frame drawn from here on is timed from now
    }
  }

  void changed(AppSession& session) override {
    anchor(session);
    Stage& stage = session.stage();
    // The renderer may want a frame though nothing on stage changed (see frameWanted).
    if (!stage.dirty() && !(renderer_ && renderer_->frameWanted())) return;
    SDL_Renderer* r = window_->renderer();
    if (!renderer_) renderer_ = window_->drawClips(session.library(), pictureCache_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    renderer_->beginFrame(w / kStageWidth, h / kStageHeight);
    if (stage.root()) renderer_->add(*stage.root());
    stage.clearDirty();
    if (renderer_->endFrame(kStageBackground)) present();
  }

  void setFile(std::string file) { file_ = std::move(file); }
  void setPictureCache(std::shared_ptr<RasterDiskCache> cache) { pictureCache_ = std::move(cache); }
  void printStats(std::ostream& err) const {
    if (stats_ && window_) stats_->printSummary(err, nameOf(window_->drawing()), nameOf(waitKind_), renderer_ ? &renderer_->stats() : nullptr);
  }

 private:
  // The session's time zero on the real clock: set when a session (a new one after a restart)
  // is first seen, so that its due times fall where they would in a live game.
  void anchor(AppSession& session) {
    const Micros now = session.scheduler().now();
    // A restart's session may take the old one's place in memory; its clock starts again.
    const bool fresh = &session != session_ || now < lastNow_;
    lastNow_ = now;
    if (!fresh) return;
    session_ = &session;
    epoch_ = Clock::now() - std::chrono::microseconds(now);
    session.stage().markDirty();
  }

  void present() {
    window_->present(renderer_->changed());
    if (stats_) stats_->presented();
  }

  void pumpEvents(AppSession& session) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(session, e);
  }

  // The script plays; the player's input is not taken. The window can still be closed.
  void handle(AppSession& session, const SDL_Event& e) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
      throw ScriptStopped{"the window was closed"};
    // A window that lost its picture is the renderer's to tell (frameWanted).
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      session.stage().markDirty();
      changed(session);
    }
  }

  std::unique_ptr<FrameStats> stats_;
  std::string file_;
  bool video_ = false;
  const WaitKind waitKind_ = chosenWaitKind();
  std::unique_ptr<EventWait> wait_;
  std::unique_ptr<GameWindow> window_;
  std::shared_ptr<RasterDiskCache> pictureCache_;
  std::unique_ptr<Renderer> renderer_;
  const AppSession* session_ = nullptr;
  Micros lastNow_ = 0;
  Clock::time_point epoch_;
};

}  // namespace

int runScriptInWindow(const DriverOptions& options, bool fullscreen, Drawing drawing, const std::string& cacheDir,
                      const ApplicationFactory& factory, std::ostream& out, std::ostream& err) {
  // A script that cannot run is named before any display is needed.
  const auto script = loadDriverScript(options.script, err);
  if (!script) return kDriverBadScript;
  WindowPacer pacer;
  pacer.setFile(options.script);
  pacer.setPictureCache(RasterDiskCache::open(pictureCacheIn(cacheDir)));
  std::string error;
  if (!pacer.open(fullscreen, drawing, error)) {
    printStartFailure(err, error);
    return kDriverFailed;
  }
  const int status = runDriver(*script, options, factory, out, err, &pacer);
  pacer.printStats(err);
  return status;
}

}  // namespace lockroom

#pragma once

// What the operating system tells the application and what the application asks of it:
// activation and deactivation, the stage's activation, device keys, keep-awake and exit.
// The front end (window or driver) delivers events; the app shell subscribes.

#include <functional>

namespace lockroom {

enum class DeviceKey { Back, Menu, Search };

struct KeyEvent {
  DeviceKey key;
  bool suppressed = false;  // set by a handler to stop the system's own reaction
};

class AppEvents {
 public:
  void onActivate(std::function<void()> fn) { activate_ = std::move(fn); }
  void onDeactivate(std::function<void()> fn) { deactivate_ = std::move(fn); }
  void onStageActivate(std::function<void()> fn) { stageActivate_ = std::move(fn); }
  void onKey(std::function<void(KeyEvent&)> fn) { key_ = std::move(fn); }

  // Delivered by the front end.
  void activate() {
    if (activate_) activate_();
  }
  void deactivate() {
    if (deactivate_) deactivate_();
  }
  void stageActivate() {
    if (stageActivate_) stageActivate_();
  }
  // Returns whether the system's own reaction was suppressed.
  bool key(DeviceKey k) {
    KeyEvent e{k};
    if (key_) key_(e);
    return e.suppressed;
  }

  // Asked by the game.
  void setKeepAwake(bool on) { keepAwake_ = on; }
  bool keepAwake() const { return keepAwake_; }
  void exit() { exited_ = true; }
  bool exited() const { return exited_; }

 private:
  std::function<void()> activate_, deactivate_, stageActivate_;
  std::function<void(KeyEvent&)> key_;
  bool keepAwake_ = false;
  bool exited_ = false;
};

}  // namespace lockroom

/*
 * Gives the driver's tests an application whose reactions to taps, keys, focus, network and ads
 * can be predicted. The factory builds the app around the caller's services; start() then creates
 * the root symbol, attaches handlers to the clips it finds, subscribes to events and lastly starts
 * the ticker. Handlers act on clips and services and leave their traces in text fields, in flags_
 * and in level_, which the probe methods hand back. The room's handlers are attached in stages, as
 * labels are reached, because the inner clips are looked up only then.
 */
#include "tests/driver/fixture_app.h"

#include <memory>
#include <stdexcept>

#include "platform/runtime/clip.h"

namespace lockroom::test {

// Zero and unknown differ: flag 2 reads 0 from the start, while flag 3 has no entry and gives
// nullopt.
std::optional<int> FixtureLevel::flag(int n) const {
  const auto it = flags_.find(n);
  return it == flags_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<bool> FixtureLevel::itemTaken(int n) const {
  const auto it = items_.find(n);
  return it == items_.end() ? std::nullopt : std::optional<bool>(it->second);
}

std::optional<int> FixtureLevel::zoom(int scene, int k) const {
  if (scene == 1 && k == 2) return 1;
  if (scene == 1 && k == 1) return 0;
  return std::nullopt;
}

namespace {

class FixtureApp : public Application, public GameProbes, private AdListener {
 public:
  // ticker_ is only set up here; its callback does not run before start() reaches the end.
  FixtureApp(Services& services, FixtureOptions options)
      : s_(services), options_(std::move(options)), ticker_(services.scheduler, 100, [this] { tick(); }) {}

  // The network subscription is keyed by `this` and its callback captures it, so it must end
  // before the object does.
  ~FixtureApp() override { s_.network.unsubscribe(this); }

  void start() override {
    root_ = s_.library.create(s_.stage, options_.root);
    // With no root symbol nothing is wired or subscribed, and the ticker stays still.
    if (!root_) return;
    s_.stage.setRoot(root_);

    if (Clip* anim = find("anim")) anim->bindLabel("a3", [anim] { anim->stopAt("a3"); });
    if (Clip* hidden = find("hiddenBtn")) hidden->hide();
    if (Clip* group = find("group")) group->hide();
    if (Clip* deaf = find("deaf")) deaf->setTapsEnabled(false);
    wire("covered", [this] { setText("status", "covered"); });
    wire("window/half", [this] { setText("status", "half"); });
    wire("throwBtn", [] { throw std::runtime_error("boom"); });
    wire("button", [this] {
      if (Clip* anim = find("anim")) anim->playFrom("a2");
      s_.sound.play("Button");
      level_.setFlag(2, 1);
    });
    wire("delayBtn", [this] {
      s_.scheduler.after(500, [this] { setText("status", "done"); });
    });
    wire("mover", [this] {
      if (Clip* mover = find("mover")) s_.scheduler.tween(*mover, Axis::X, 600, 300);
    });
    wire("offBtn", [this] {
      root_->setTapsEnabled(false);
      // Switching back on is left to the scheduler, since no tap can do it while the root ignores
      // them.
      s_.scheduler.after(1000, [this] { root_->setTapsEnabled(true); });
    });
    wire("exitBtn", [this] { s_.events.exit(); });
    wire("linkBtn", [this] {
      s_.browser.open("https://example.com/fixture");
      s_.sound.play("Button");
    });
    wire("endlessBtn", [this] {
      if (Clip* spinner = find("spinner")) spinner->play();
    });

    wireFixtureArt();

    s_.events.onDeactivate([this] {
      flags_["paused"] = "true";
      LocalStore& store = s_.stores.open("Fixture");
      store.set("saved", 1);
      store.flush();
    });
    s_.events.onActivate([this] { flags_["paused"] = "false"; });
    s_.events.onStageActivate([this] { count("stageActivations"); });
    // Only Back is counted, but each key that arrives is marked suppressed.
    s_.events.onKey([this](KeyEvent& e) {
      if (e.key == DeviceKey::Back) count("backKeys");
      e.suppressed = true;
    });
    s_.network.subscribe(this, "online", [this] { flags_["online"] = s_.network.anyActive() ? "true" : "false"; });
    // The subscription reports changes, so the state at start-up is recorded separately.
    flags_["online"] = s_.network.anyActive() ? "true" : "false";

    if (s_.ads) {
      s_.ads->start(s_.stage, "fixture-app", *this);
      s_.ads->setUpBanner("fixture-banner");
      s_.ads->loadBanner();
    }
    s_.sound.play("bgSound");
    ticker_.start();
  }

  std::optional<std::string> shellFlag(std::string_view name) const override {
    const auto it = flags_.find(name);
    return it == flags_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // Null stands for no level running; level_ itself exists either way.
  const LevelProbe* runningLevel() const override { return options_.level ? &level_ : nullptr; }
  bool hasShell() const override { return options_.shell; }

 private:
  void onAdClosed(AdKind) override {}
  void onAdFailed(AdKind) override {}
  void onAdLoaded(AdKind) override { count("adsLoaded"); }
  void onRewardFinished() override {}

  // The room of tests/fixtures/art: play_btn leads to "a2"; a tap on the closed zoom view m1
  // opens it; a tap on the door inside plays it from "a2" to "a3" with input off; a tap on the
  // key that the open door shows hides the key and opens a page. Each adds one to `score`.
  void wireFixtureArt() {
    wire("play_btn", [this] {
      s_.sound.play("Button");
      root_->stopAt("a2");
      score();
    });
    // Roots without the label "a2" skip the room, so the same app serves both art libraries.
    if (root_->frameOf("a2")) {
      root_->bindLabel("a2", [this] {
        root_->stopAt("a2");
        wireRoom();
      });
    }
  }

  void wireRoom() {
    Clip* zoom = find("room/m1");
    if (!zoom) return;
    // Bound ahead of the tap handler below, whose stopAt("a2") leads to this label.
    zoom->bindLabel("a2", [this, zoom] {
      zoom->stopAt("a2");
      Clip* door = zoom->child("m1_1");
      if (!door) return;
      door->bindLabel("a3", [this, door] {
        door->stopAt("a3");
        // Undoes the door tap's switch-off, and does so before the key is looked up, so input
        // returns even if there is no key.
        root_->setTapsEnabled(true);
        Clip* key = door->child("obj1_0");
        if (!key) return;
        key->addTap(Handler(this, "key", [this, key](TapEvent&) {
          key->hide();
          s_.browser.open("https://example.com/fixture-key");
          score();
        }));
      });
      door->addTap(Handler(this, "door", [this, door](TapEvent&) {
        // Past frame 1 the door is already opening or open; a further tap neither replays it nor
        // scores again.
        if (door->currentFrame() != 1) return;
        root_->setTapsEnabled(false);
        door->playFrom("a2");
        score();
      }));
    });
    zoom->addTap(Handler(this, "zoom", [this, zoom](TapEvent&) {
      if (zoom->currentFrame() != 1) return;
      zoom->stopAt("a2");
      score();
    }));
  }

  void score() {
    // The increment sits inside the check, so score_ stays put when there is no such field. With
    // one, play, zoom, door and key in turn show 1, 2, 3, 4.
    if (Clip* text = find("score")) text->setText(std::to_string(++score_));
  }

  Clip* find(std::string_view path) const { return root_ ? root_->find(path) : nullptr; }

  void wire(const std::string& name, std::function<void()> fn) {
    // A name the current root lacks is passed over silently, which lets start() list clips from
    // different art.
    if (Clip* c = find(name)) c->addTap(Handler(this, name, [fn](TapEvent&) { fn(); }));
  }

  void setText(std::string_view name, std::string text) {
    if (Clip* c = find(name)) c->setText(std::move(text));
  }

  // Counters are kept as text, as shellFlag() returns them: "0" becomes "1", and a flag with no
  // entry starts from 0.
  void count(const std::string& flag) {
    const auto it = flags_.find(flag);
    flags_[flag] = std::to_string((it == flags_.end() ? 0 : std::stoi(it->second)) + 1);
  }

  // Unlike the score, ticks_ advances even when the field is absent.
  void tick() { setText("ticks", std::to_string(++ticks_)); }

  Services s_;
  FixtureOptions options_;
  Clip::Ptr root_;
  FixtureLevel level_;
  // The transparent comparator lets shellFlag() search with a string_view. The counters are seeded
  // so they read "0" before any event; "paused" has no entry until focus first changes.
  std::map<std::string, std::string, std::less<>> flags_{
      {"backKeys", "0"}, {"stageActivations", "0"}, {"adsLoaded", "0"}};
  Timer ticker_;
  int ticks_ = 0;
  int score_ = 0;
};

}  // namespace

ApplicationFactory fixtureFactory(FixtureOptions options) {
  // The options are captured by value: later changes by the caller do not reach the factory, and
  // each app it makes gets its own copy.
  return [options](Services& services) -> std::unique_ptr<Application> {
    return std::make_unique<FixtureApp>(services, options);
  };
}

}  // namespace lockroom::test

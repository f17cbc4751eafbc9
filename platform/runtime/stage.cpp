#include "platform/runtime/stage.h"

#include <algorithm>

namespace lockroom {

namespace {

Clip* hitIn(Clip& c, const Transform& parent, Point p) {
  if (!c.visible() || !c.tapsEnabled()) return nullptr;
  const Transform t = parent.then(c.x(), c.y(), c.scaleX(), c.scaleY());
  const Point local = t.invert(p);
  if (c.mask() && !c.mask()->contains(local)) return nullptr;
  if (c.isPicture() || c.isText()) return c.box().contains(local) ? &c : nullptr;
  const auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Clip* hit = hitIn(**it, t, p)) return hit;
  return nullptr;
}

// The clip a tap belongs to: a picture or text field counts as part of the clip that draws it,
// so that a clip changing its picture between finger down and up still gets its tap.
Clip* ownerOf(Clip* leaf) {
  if (leaf && (leaf->isPicture() || leaf->isText()) && leaf->parent()) return leaf->parent();
  return leaf;
}

// In tree order, descending only where something plays.
void collectPlaying(Clip& c, std::vector<Clip::Ptr>& out) {
  if (c.playing()) out.push_back(c.shared_from_this());
  for (const auto& child : c.children())
    if (child->playingInSubtree(true)) collectPlaying(*child, out);
}

}  // namespace

Stage::~Stage() {
  // Handlers and actions may hold clips of the tree; leaving view drops them all.
  if (root_) root_->detach();
}

void Stage::setRoot(Clip::Ptr root) {
  if (root_) root_->detach();
  root_ = std::move(root);
  markDirty();
}

void Stage::step(const std::function<void()>& fn, const char* what) {
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  };
  {
    Depth guard(depth_);
    faults_.shield(fn, [what] { return std::string(what); });
  }
  if (depth_ == 0) flushDeferred();
}

void Stage::defer(const std::shared_ptr<Clip>& clip, int frame) {
  // Binding the same frame again before the step ends still runs it once (the newest action).
  for (const auto& d : deferred_)
    if (d.frame == frame && d.clip.lock() == clip) return;
  deferred_.push_back({clip, frame});
}

void Stage::flushDeferred() {
  ++depth_;  // actions run here are part of the same step
  while (!deferred_.empty()) {
    auto entry = deferred_.front();
    deferred_.pop_front();
    auto clip = entry.clip.lock();
    if (clip && clip->attached() && clip->currentFrame() == entry.frame) clip->runAction(entry.frame);
  }
  --depth_;
}

bool Stage::inputOn() const { return root_ && root_->tapsEnabled(); }

Clip* Stage::hitTest(Point p) const {
  if (!root_) return nullptr;
  return hitIn(*root_, Transform{}, p);
}

Clip* Stage::ownerAt(Point p) const { return ownerOf(hitTest(p)); }

void Stage::dispatch(Clip& target, Point p, bool press) {
  // The path is fixed before any handler runs; handlers may change the tree under it.
  std::vector<Clip::Ptr> path;
  for (Clip* c = &target; c; c = c->parent()) path.push_back(c->shared_from_this());
  for (auto& clip : path) {
    const auto handlers = press ? clip->pressHandlers() : clip->tapHandlers();
    for (const auto& h : handlers) {
      const auto& now = press ? clip->pressHandlers() : clip->tapHandlers();
      if (std::find(now.begin(), now.end(), h) == now.end()) continue;  // removed meanwhile
      TapEvent e{target, *clip, p};
      faults_.shield([&] { h(e); }, [&] {
        return std::string(press ? "the press handler of " : "the tap handler of ") + clipPath(*clip);
      });
    }
  }
}

void Stage::pointerDown(Point p) {
  step([&] {
    Clip* owner = ownerAt(p);
    downTarget_.reset();
    if (!owner) return;
    downTarget_ = owner->shared_from_this();
    dispatch(*owner, p, true);
  });
}

void Stage::pointerUp(Point p) {
  step([&] {
    auto down = downTarget_.lock();
    downTarget_.reset();
    Clip* owner = ownerAt(p);
    if (owner && owner == down.get()) dispatch(*owner, p, false);
  });
}

void Stage::tap(Point p) {
  pointerDown(p);
  pointerUp(p);
}

bool Stage::buttonAt(Point p) const {
  for (Clip* c = hitTest(p); c; c = c->parent())
    if (c->buttonLook()) return true;
  return false;
}

void Stage::tick() {
  step([&] {
    if (!root_) return;
    std::vector<Clip::Ptr> playing;
    collectPlaying(*root_, playing);
    for (auto& clip : playing)
      if (clip->attached() && clip->playing()) clip->advance();
  });
}

bool Stage::anyPlaying() const { return root_ && root_->playingInSubtree(false); }

bool Stage::anyAnimating() const { return root_ && root_->playingInSubtree(true); }

}  // namespace lockroom

/*
 * Moves clips through the frames of their symbols and keeps the tree of children, playback counts,
 * display values and handlers in step. Jumps and playback meet in goTo, which sets the playing
 * state, moves the frame, rebuilds the children through syncChildren and only then runs the action
 * bound to that frame. A playing clip is counted in itself and in each ancestor, so code that
 * starts, stops, adds or detaches clips has to pass the change up the parent links. Visible
 * changes made through the setters end in touch, which marks the stage dirty.
 */
#include "platform/runtime/clip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/runtime/clip_library.h"
#include "platform/runtime/report.h"
#include "platform/runtime/stage.h"

namespace lockroom {

namespace {

// Pictures and text fields are one-frame leaves with no symbol of their own.
const SymbolDef& leafSymbol() {
  // Built once on first use. Picture and text clips keep its address in def_, so it has to be a
  // lasting object and not a temporary.
  static const SymbolDef leaf = [] {
    SymbolDef def;
    def.name = "(leaf)";
    return def;
  }();
  return leaf;
}

// Nesting deeper than this can only come from a symbol that contains itself.
constexpr int kMaxNesting = 64;

// Counts the clip itself, so a root gives 1 and its children 2.
int nestingOf(const Clip* clip) {
  int depth = 0;
  for (; clip; clip = clip->parent()) ++depth;
  return depth;
}

// Value of one keyed field on a frame, blended linearly between the keys around it. Keys that
// leave the field unset are skipped. With x = 10 on frame 1 and x = 30 on frame 5, frame 2 gives t
// = 0.25 and x = 15. The scan keeps the last key at or before the frame and the first at or after
// it, which are the nearest ones only if keys are in frame order.
double interpolate(const std::vector<Keyframe>& keys, int frame, std::optional<double> Keyframe::*field,
                   double base) {
  const Keyframe* before = nullptr;
  const Keyframe* after = nullptr;
  for (const auto& k : keys) {
    if (!(k.*field)) continue;
    if (k.frame <= frame) before = &k;
    if (k.frame >= frame && !after) after = &k;
  }
  if (!before && !after) return base;
  // Ahead of the first key its value holds, not base; past the last key the last value holds.
  if (!before) return *(after->*field);
  // A key exactly on this frame is both before and after; returning here also avoids dividing zero
  // by zero.
  if (!after || after->frame == before->frame) return *(before->*field);
  const double t = double(frame - before->frame) / double(after->frame - before->frame);
  return *(before->*field) + (*(after->*field) - *(before->*field)) * t;
}

}  // namespace

Clip::Ptr Clip::create(Stage& stage, const ClipLibrary& library, const SymbolDef& def, std::string name) {
  Ptr clip(new Clip(stage, library, &def, nullptr, std::move(name)));
  clip->syncChildren();
  return clip;
}

// Creates no children. The caller runs syncChildren afterwards, once parent_ is set, because
// nesting depth and playing counts are worked out through that link.
Clip::Clip(Stage& stage, const ClipLibrary& library, const SymbolDef* def, const Placement* placement,
           std::string name)
    : stage_(&stage), library_(&library), def_(def), placement_(placement), name_(std::move(name)) {
  playing_ = def_->loop;
  // Only a decorative loop starts out playing, so the second count begins at 0.
  playingHere_ = {playing_ ? 1 : 0, playing_ && !decorative() ? 1 : 0};
  buttonLook_ = def_->button;
  if (placement_) {
    kind_ = placement_->kind;
    x_ = placement_->x;
    y_ = placement_->y;
    scaleX_ = placement_->scaleX;
    scaleY_ = placement_->scaleY;
    alpha_ = placement_->alpha;
    file_ = placement_->file;
    box_ = placement_->bounds;
    text_ = placement_->text;
    textStyle_ = placement_->style;
  }
}

Clip::~Clip() = default;

// --- timeline ---

std::string Clip::currentLabel() const {
  std::string label;
  // The last match in list order wins, which is the nearest label as long as labels are listed by
  // frame.
  for (const auto& l : def_->labels)
    if (l.frame <= frame_) label = l.name;
  return label;
}

std::optional<int> Clip::frameOf(std::string_view label) const {
  for (const auto& l : def_->labels)
    if (l.name == label) return l.frame;
  return std::nullopt;
}

std::optional<int> Clip::frameOrReport(std::string_view label) const {
  auto frame = frameOf(label);
  if (!frame)
    reportOnce("symbol \"" + def_->name + "\" (instance \"" + name_ + "\") has no label \"" +
               std::string(label) + "\"");
  return frame;
}

// In a 10-frame symbol 0 becomes 1 and 12 becomes 10. The symbol needs at least one frame, since
// std::clamp is undefined when the upper bound is below the lower.
int Clip::clampFrame(int frame) const { return std::clamp(frame, 1, def_->frames); }

void Clip::stop() { setPlaying(false); }
void Clip::play() { setPlaying(true); }

void Clip::setPlaying(bool on) {
  // Without this check a second play() would count the same clip twice in all its ancestors.
  if (playing_ == on) return;
  playing_ = on;
  const int step = on ? 1 : -1;
  addPlaying({step, decorative() ? 0 : step});
}

void Clip::addPlaying(PlayingCount delta) {
  if (delta.any == 0 && delta.notDecorative == 0) return;
  for (Clip* c = this; c; c = c->parent_) {
    c->playingHere_.any += delta.any;
    c->playingHere_.notDecorative += delta.notDecorative;
  }
}
void Clip::stopAt(int frame) { goTo(frame, false); }
void Clip::playFrom(int frame) { goTo(frame, true); }

void Clip::stopAt(std::string_view label) {
  // An unknown label is reported and changes nothing, not even whether the clip plays.
  if (auto f = frameOrReport(label)) goTo(*f, false);
}

void Clip::playFrom(std::string_view label) {
  if (auto f = frameOrReport(label)) goTo(*f, true);
}

// In a one-frame symbol this goes to frame 1, where the clip already stands, so it plays on
// without running an action.
void Clip::advance() { goTo(frame_ == def_->frames ? 1 : frame_ + 1, true); }

void Clip::goTo(int frame, bool play) {
  // Set before the same-frame return below, so that a jump to the current frame can still stop or
  // start the clip.
  setPlaying(play);
  frame = clampFrame(frame);
  if (frame == frame_) return;
  auto keep = shared_from_this();  // an action may make this clip leave view
  frame_ = frame;
  // Children come first so that the action finds those of the new frame. The action may itself
  // jump again, so frame_ can differ once runAction returns.
  syncChildren();
  touch();
  runAction(frame);
}

void Clip::runAction(int frame) {
  auto it = actions_.find(frame);
  if (it == actions_.end()) return;
  Action action = it->second;  // the action may rebind or unbind its own frame
  auto keep = shared_from_this();
  // The second lambda is called only after a throw, so the text costs nothing otherwise. The jump
  // itself is not undone by a failing action.
  stage_->faults().shield(action, [&] {
    std::string what = "the action of frame " + std::to_string(frame);
    const auto label = std::find_if(def_->labels.begin(), def_->labels.end(),
                                    [&](const FrameLabel& l) { return l.frame == frame; });
    if (label != def_->labels.end()) what += " (\"" + label->name + "\")";
    return what + " of " + clipPath(*this);
  });
}

void Clip::bindFrame(int frame, Action action) {
  // Unlike a jump, binding does not clamp: an action for a missing frame is reported and dropped.
  if (frame < 1 || frame > def_->frames) {
    reportOnce("symbol \"" + def_->name + "\": frame " + std::to_string(frame) + " does not exist");
    return;
  }
  actions_[frame] = std::move(action);
  if (frame == frame_ && attached_) stage_->defer(shared_from_this(), frame);
}

void Clip::bindLabel(std::string_view label, Action action) {
  if (auto f = frameOrReport(label)) bindFrame(*f, std::move(action));
}

void Clip::unbindFrame(int frame) { actions_.erase(frame); }

std::string clipPath(const Clip& clip) {
  std::vector<const Clip*> chain;
  // The topmost clip is left out, so its own name never shows. A detached clip has no parent and
  // gives "." too.
  for (const Clip* c = &clip; c->parent(); c = c->parent()) chain.push_back(c);
  if (chain.empty()) return ".";
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name().empty() ? "(unnamed)" : (*it)->name();
  }
  return path;
}

// --- children ---

void Clip::syncChildren() {
  if (kind_ != Placement::Kind::Instance) return;
  const auto& placements = def_->placements;
  // Pointer subtraction gives the placement's index. It holds only while the symbol's placements
  // vector stays where it is, as the children keep pointers into it.
  auto indexOf = [&](const Clip& c) { return c.placement_ - placements.data(); };
  auto covers = [&](const Placement& p) { return p.from <= frame_ && frame_ <= p.to; };

  // Children whose span has ended leave view for good.
  for (auto it = children_.begin(); it != children_.end();) {
    if ((*it)->placement_ && !covers(*(*it)->placement_)) {
      // Holds the child while it is erased, so that it is still alive for detach().
      auto gone = *it;
      it = children_.erase(it);
      gone->detach();
    } else {
      ++it;
    }
  }

  if (nestingOf(this) > kMaxNesting) {
    reportOnce("symbol \"" + def_->name + "\" is nested too deeply (does it contain itself?)");
    return;
  }

  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    if (!covers(p)) continue;
    // A child is recognised by its placement, not its name. With a span of frames 3 to 6, going
    // from 4 to 5 keeps the same clip and its state, while going to 7 and back to 4 makes a new
    // one.
    const bool present = std::any_of(children_.begin(), children_.end(),
                                     [&](const Ptr& c) { return c->placement_ == &p; });
    if (present) continue;
    const SymbolDef* def = &leafSymbol();
    if (p.kind == Placement::Kind::Instance) {
      def = library_->symbol(p.symbol);
      if (!def) {
        reportOnce("symbol \"" + def_->name + "\": unknown symbol \"" + p.symbol + "\"");
        continue;
      }
    }
    Ptr child(new Clip(*stage_, *library_, def, &p, p.name));
    child->parent_ = this;
    // Must come before the child's own syncChildren. Its count covers only itself here;
    // grandchildren then add themselves through parent_, and adding it afterwards would count them
    // twice.
    addPlaying(child->playingHere_);
    child->syncChildren();  // what plays below it is counted up through it
    // Keep the declared stacking among timeline children; raised children keep their place.
    auto pos = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) {
      return c->placement_ && indexOf(*c) > static_cast<std::ptrdiff_t>(i);
    });
    // With children from placements 0 and 2, a clip for placement 1 goes in between them; if no
    // later placement is present it goes on top.
    children_.insert(pos, child);
  }

  for (auto& c : children_)
    if (c->placement_ && !c->placement_->keys.empty()) applyKeys(*c, *c->placement_);
}

void Clip::applyKeys(Clip& child, const Placement& p) {
  // One flag covers all five values: code that sets only the alpha also ends keyed movement and
  // scaling.
  if (child.movedByCode_) return;
  // Fields are written directly because setX and the like would set movedByCode_ and end the
  // animation after one frame. Key frames are those of the parent.
  child.x_ = interpolate(p.keys, frame_, &Keyframe::x, p.x);
  child.y_ = interpolate(p.keys, frame_, &Keyframe::y, p.y);
  child.scaleX_ = interpolate(p.keys, frame_, &Keyframe::scaleX, p.scaleX);
  child.scaleY_ = interpolate(p.keys, frame_, &Keyframe::scaleY, p.scaleY);
  child.alpha_ = interpolate(p.keys, frame_, &Keyframe::alpha, p.alpha);
}

void Clip::detach() {
  // The whole subtree leaves the counts of the clips above at once.
  // Its own counts go with it, without a look at its symbol: the library may be gone already
  // when a stage is taken down.
  if (parent_) parent_->addPlaying({-playingHere_.any, -playingHere_.notDecorative});
  parent_ = nullptr;
  attached_ = false;
  // Not done through setPlaying, which would read the symbol by way of decorative().
  playing_ = false;
  playingHere_ = {};
  actions_.clear();
  taps_.clear();
  presses_.clear();
  props_.clear();
  filters_.clear();
  for (auto& c : children_) {
    c->parent_ = nullptr;  // this clip's counts are gone already
    c->detach();
  }
  children_.clear();
}

Clip* Clip::child(std::string_view name) const {
  // Unnamed children never match, not even an empty name. Among equal names the lowest in the
  // stacking wins.
  for (const auto& c : children_)
    if (!c->name_.empty() && c->name_ == name) return c.get();
  return nullptr;
}

Clip* Clip::find(std::string_view path) const {
  const Clip* at = this;
  while (at && !path.empty()) {
    const auto slash = path.find('/');
    const auto segment = path.substr(0, slash);
    // Empty and "." segments stay on the same clip, so "a//b" equals "a/b" and an empty path gives
    // this clip.
    if (!segment.empty() && segment != ".") at = at->child(segment);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Clip*>(at);
}

Clip* Clip::descendant(std::string_view name) const {
  if (Clip* direct = child(name)) return direct;
  // The search goes depth first, so a match deep inside the first child wins over a shallower one
  // inside the second.
  for (const auto& c : children_)
    if (Clip* deeper = c->descendant(name)) return deeper;
  return nullptr;
}

int Clip::childIndex(const Clip& c) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &c) return static_cast<int>(i);
  return -1;
}

void Clip::setChildIndex(Clip& c, int index) {
  const int from = childIndex(c);
  if (from < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == from) return;
  // The copied pointer keeps the clip alive while it is out of the list. The index is the final
  // position: moving A to 2 in A, B, C leaves B, C, then puts A last.
  auto moved = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, moved);
  touch();
}

// --- display ---

void Clip::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  touch();
}

bool Clip::shownOnStage() const {
  for (const Clip* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  // detach() clears the parent link, so the walk alone would miss that a clip has left view.
  return attached_;
}

void Clip::setX(double x) {
  // Set even when the value is unchanged, since from this call on the position belongs to code.
  movedByCode_ = true;
  if (x_ != x) {
    x_ = x;
    touch();
  }
}

void Clip::setY(double y) {
  movedByCode_ = true;
  if (y_ != y) {
    y_ = y;
    touch();
  }
}

void Clip::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

void Clip::setAlpha(double a) {
  movedByCode_ = true;
  alpha_ = std::clamp(a, 0.0, 1.0);
  touch();
}

Transform Clip::stageTransform() const {
  std::vector<const Clip*> chain;
  for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
  Transform t;
  // Goes from the root down, because each offset is scaled by the clips above it. A child at x =
  // 10 in a parent at x = 100 with scale 2 lands at 120.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    t = t.then((*it)->x_, (*it)->y_, (*it)->scaleX_, (*it)->scaleY_);
  return t;
}

namespace {

// The part of the stage content is seen through, narrowed by each mask on the way down; off
// until the first mask (or the caller) sets it. Both fields always hold a value.
struct Cut {
  bool on = false;
  Rect rect{};

  Rect apply(const Rect& r) const { return on ? r.intersect(rect) : r; }
  Cut narrowed(const Rect& mask) const { return Cut{true, apply(mask)}; }
};

// Shown content of a clip in stage coordinates, cut by `cut`.
Rect contentBounds(const Clip& c, const Transform& t, const Cut& cut) {
  // Visibility is checked from the starting clip downwards; a hidden ancestor does not empty the
  // result.
  if (!c.visible()) return {};
  if (c.isPicture() || c.isText()) return cut.apply(t.apply(c.box()));
  // A mask is given in the clip's own coordinates, so it is mapped to the stage before it narrows
  // the cut for the children.
  const Cut inner = c.mask() ? cut.narrowed(t.apply(*c.mask())) : cut;
  Rect all;
  for (const auto& child : c.children())
    all = all.unite(contentBounds(*child, t.then(child->x(), child->y(), child->scaleX(), child->scaleY()),
                                  inner));
  return all;
}

}  // namespace

Rect Clip::stageBounds() const { return contentBounds(*this, stageTransform(), Cut{}); }

Rect Clip::visibleStageBounds() const {
  Rect cut{0, 0, kStageWidth, kStageHeight};
  // Starts at the parent because contentBounds applies this clip's own mask. A picture at x = 1200
  // and 200 wide is cut to 80 by the stage edge.
  for (const Clip* a = parent_; a; a = a->parent_)
    if (a->mask()) cut = cut.intersect(a->stageTransform().apply(*a->mask()));
  return contentBounds(*this, stageTransform(), Cut{true, cut});
}

void Clip::setTapsEnabled(bool on) { tapsEnabled_ = on; }

void Clip::setButtonLook(bool on) { buttonLook_ = on; }

void Clip::setFilters(std::vector<Glow> filters) {
  if (filters_ == filters) return;
  filters_ = std::move(filters);
  touch();
}

void Clip::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  touch();
}

void Clip::touch() { stage_->markDirty(); }

// --- properties ---

bool Clip::hasProp(std::string_view key) const { return props_.find(key) != props_.end(); }

double Clip::num(std::string_view key, double fallback) const {
  auto it = props_.find(key);
  if (it == props_.end()) return fallback;
  if (auto d = std::get_if<double>(&it->second)) return *d;
  std::istringstream in(std::get<std::string>(it->second));
  double v;
  // Reads a leading number, so "12 left" gives 12; text that does not start with one gives the
  // fallback.
  return (in >> v) ? v : fallback;
}

int Clip::integer(std::string_view key, int fallback) const {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(num(key, fallback)));
}

std::string Clip::str(std::string_view key) const {
  auto it = props_.find(key);
  if (it == props_.end()) return {};
  if (auto s = std::get_if<std::string>(&it->second)) return *s;
  const double d = std::get<double>(it->second);
  // Whole numbers print without a decimal part, 3.0 as "3". The limit keeps the cast within long
  // long and sends infinity to the stream below, which prints six significant digits.
  if (d == std::floor(d) && std::abs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  std::ostringstream out;
  out << d;
  return out.str();
}

void Clip::setProp(std::string_view key, PropValue value) {
  auto it = props_.find(key);
  if (it == props_.end())
    props_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

// --- handlers ---

namespace {
void addUnique(std::vector<Handler>& list, Handler h) {
  // Equality looks at owner and key, not at the callable, so adding another function under the
  // same identity keeps the first one.
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(std::move(h));
}
void removeOne(std::vector<Handler>& list, const Handler& h) {
  std::erase_if(list, [&](const Handler& x) { return x == h; });
}
}  // namespace

void Clip::addTap(Handler h) { addUnique(taps_, std::move(h)); }
void Clip::removeTap(const Handler& h) { removeOne(taps_, h); }
void Clip::addPress(Handler h) { addUnique(presses_, std::move(h)); }
void Clip::removePress(const Handler& h) { removeOne(presses_, h); }

void Clip::removeAllHandlers() {
  taps_.clear();
  presses_.clear();
}

}  // namespace lockroom

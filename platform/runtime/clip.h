#pragma once

// A timeline display object: numbered frames from 1, labels, named children that live on frame
// spans, and code bound to frames. The timeline rules every part of the game relies on:
//
//  1. A jump to another frame (stop or play) runs that frame's action before the jump returns.
//  2. A jump to the frame the clip stands on runs nothing; a jump with play lets it play on.
//  3. Binding an action to the frame the clip stands on runs that action once, at the end of the
//     current step (see Stage::step), as long as the clip still stands there.
//
// Children that come into view because their parent reached a new frame stand stopped on their
// own frame 1 (a decorative loop plays). Children whose span ends leave view for good: they lose
// their actions, handlers and properties, and a later return of the span brings a fresh clip.
// A playing clip advances one frame per frame tick, runs each frame's action on arrival and loops
// from its last frame to its first.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/geometry.h"
#include "platform/runtime/handler.h"
#include "platform/runtime/symbol.h"

namespace lockroom {

class Stage;
class ClipLibrary;

// An outer or inner glow drawn around the clip's shape.
struct Glow {
  Color color{0xFF0000, 1};
  double blurX = 5, blurY = 5;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
  bool operator==(const Glow&) const = default;
};

// A free per-instance property: a number or a text.
using PropValue = std::variant<double, std::string>;

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  using Action = std::function<void()>;
  using Ptr = std::shared_ptr<Clip>;

  // Builds an instance of `def` standing on frame 1; `library` creates its children.
  static Ptr create(Stage& stage, const ClipLibrary& library, const SymbolDef& def,
                    std::string name = {});
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // --- identity ---
  const std::string& name() const { return name_; }
  const SymbolDef& symbol() const { return *def_; }
  // Placed by a layer that the art marks as a clue (a code, a cue, a symbol an answer comes from).
  bool clue() const { return placement_ && placement_->clue; }
  Clip* parent() const { return parent_; }
  // False once the clip has left view (its parent's frame span ended or it was never placed).
  bool attached() const { return attached_; }
  Stage& stage() const { return *stage_; }

  // --- timeline ---
  int currentFrame() const { return frame_; }
  int totalFrames() const { return def_->frames; }
  // The label of the nearest labelled frame at or before the current frame; empty if none.
  std::string currentLabel() const;
  const std::vector<FrameLabel>& labels() const { return def_->labels; }
  std::optional<int> frameOf(std::string_view label) const;
  bool playing() const { return playing_; }
  bool decorative() const { return def_->loop; }
  // Whether this clip or one below it on the current frames plays; decorative loops count only
  // when asked to. Kept as playback starts and stops and as children come and go, so that what
  // plays is found without walking the whole tree.
  bool playingInSubtree(bool countDecorative) const {
    return (countDecorative ? playingHere_.any : playingHere_.notDecorative) > 0;
  }

  void stop();
  void play();
  void stopAt(int frame);
  void stopAt(std::string_view label);
  void playFrom(int frame);
  void playFrom(std::string_view label);
  // Advances one frame as playback does (loops from the last frame to the first).
  void advance();

  // Binds (or replaces) the action of a frame; see rule 3 for the frame the clip stands on.
  void bindFrame(int frame, Action action);
  void bindLabel(std::string_view label, Action action);
  void unbindFrame(int frame);

  // --- children (those on the current frame, bottom first) ---
  const std::vector<Ptr>& children() const { return children_; }
  Clip* child(std::string_view name) const;
  // Resolves "a/b/c" from this clip; nullptr if a segment is missing.
  Clip* find(std::string_view path) const;
  // A clip of that name anywhere below this one on the current frames: a child first, else the
  // first found further down, in stacking order.
  Clip* descendant(std::string_view name) const;
  int numChildren() const { return static_cast<int>(children_.size()); }
  int childIndex(const Clip& child) const;  // -1 if not a child
  void setChildIndex(Clip& child, int index);
  void raiseToTop(Clip& child) { setChildIndex(child, numChildren() - 1); }

  // --- display ---
  bool visible() const { return visible_; }
  void setVisible(bool v);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Shown counting every ancestor.
  bool shownOnStage() const;

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double x);
  void setY(double y);
  void setPosition(double x, double y);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double alpha() const { return alpha_; }
  void setAlpha(double a);

  // From this clip's coordinates to the stage's.
  Transform stageTransform() const;
  // Union of the shown pictures and texts of this clip and its descendants, in stage coordinates.
  Rect stageBounds() const;
  // The part of stageBounds() that is not cut off by an ancestor's mask or the stage edge.
  Rect visibleStageBounds() const;

  // Lets taps reach this clip and its children; when off they pass through to what lies beneath.
  bool tapsEnabled() const { return tapsEnabled_; }
  void setTapsEnabled(bool on);
  bool buttonLook() const { return buttonLook_; }
  void setButtonLook(bool on);

  const std::vector<Glow>& filters() const { return filters_; }
  void setFilters(std::vector<Glow> filters);
  void clearFilters() { setFilters({}); }

  const std::optional<Rect>& mask() const { return def_->mask; }

  // Leaf content: a picture or a text field (both are clips so that paths and stacking see them).
  bool isPicture() const { return kind_ == Placement::Kind::Picture; }
  bool isText() const { return kind_ == Placement::Kind::Text; }
  const std::string& pictureFile() const { return file_; }
  const Rect& box() const { return box_; }  // picture or text box in own coordinates
  const std::string& text() const { return text_; }
  void setText(std::string text);
  void setText(long long number) { setText(std::to_string(number)); }
  const TextStyle& textStyle() const { return textStyle_; }

  // --- free properties (num, ind, id, count, dx, dy, fm, ...) ---
  bool hasProp(std::string_view key) const;
  double num(std::string_view key, double fallback = 0) const;
  int integer(std::string_view key, int fallback = 0) const;
  std::string str(std::string_view key) const;
  void setProp(std::string_view key, PropValue value);

  // --- tap and press handlers ---
  void addTap(Handler h);
  void removeTap(const Handler& h);
  void addPress(Handler h);
  void removePress(const Handler& h);
  bool hasTapHandlers() const { return !taps_.empty(); }
  bool hasPressHandlers() const { return !presses_.empty(); }
  void removeAllHandlers();
  const std::vector<Handler>& tapHandlers() const { return taps_; }
  const std::vector<Handler>& pressHandlers() const { return presses_; }

 private:
  friend class Stage;
  Clip(Stage& stage, const ClipLibrary& library, const SymbolDef* def, const Placement* placement,
       std::string name);

  void goTo(int frame, bool play);
  void runAction(int frame);
  void syncChildren();            // make the children those of the current frame
  void applyKeys(Clip& child, const Placement& p);  // timeline values of a child on this frame
  void detach();                  // leaves view for good
  void setPlaying(bool on);
  // Counts of playing clips of a subtree, itself included.
  struct PlayingCount {
    int any = 0;
    int notDecorative = 0;
  };
  // Adds (or with negative counts takes away) to this clip and each of its ancestors.
  void addPlaying(PlayingCount delta);
  void touch();                   // something visible changed
  int clampFrame(int frame) const;
  std::optional<int> frameOrReport(std::string_view label) const;

  Stage* stage_;
  const ClipLibrary* library_;
  const SymbolDef* def_;
  const Placement* placement_;  // where the parent's timeline put this clip; null for roots
  Placement::Kind kind_ = Placement::Kind::Instance;
  std::string name_;
  Clip* parent_ = nullptr;
  bool attached_ = true;

  int frame_ = 1;
  bool playing_ = false;
  PlayingCount playingHere_;
  std::map<int, Action> actions_;

  std::vector<Ptr> children_;

  bool visible_ = true;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool movedByCode_ = false;  // the timeline no longer moves a clip that code has moved
  bool tapsEnabled_ = true;
  bool buttonLook_ = false;
  std::vector<Glow> filters_;

  std::string file_;
  Rect box_;
  std::string text_;
  TextStyle textStyle_;

  std::map<std::string, PropValue, std::less<>> props_;
  std::vector<Handler> taps_;
  std::vector<Handler> presses_;
};

// The path of a clip from the main clip down, instance names separated by '/' ("." for the main
// clip, "(unnamed)" for a segment without an instance name).
std::string clipPath(const Clip& clip);

}  // namespace lockroom

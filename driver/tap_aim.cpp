/*
 * Turns a clip into a stage point for a tap. The strict path checks input, then visibility and tap
 * switches up the parent chain, then the visible area and the hit test; the first failure becomes
 * the reason. The loose path skips those checks and falls back to laid-out bounds.
 */
#include "driver/tap_aim.h"

#include "driver/clip_paths.h"

namespace lockroom {

namespace {

bool inside(const Clip* hit, const Clip& target) {
  for (const Clip* c = hit; c; c = c->parent())
    if (c == &target) return true;
  return false;
}

std::string at(Point p) { return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ")"; }

// Like Clip::visibleStageBounds, but counting hidden pictures too.
Rect laidOutBounds(const Clip& c, const Transform& t, const Rect& cut) {
  if (c.isPicture() || c.isText()) return t.apply(c.box()).intersect(cut);
  Rect inner = cut;
  // The mask is in the clip's own coordinates, so it goes through t before narrowing what the
  // children may cover.
  if (c.mask()) inner = inner.intersect(t.apply(*c.mask()));
  Rect all;
  for (const auto& child : c.children())
    all = all.unite(laidOutBounds(*child, t.then(child->x(), child->y(), child->scaleX(), child->scaleY()), inner));
  return all;
}

}  // namespace

TapAim aimStrictTap(const Stage& stage, const Clip& target) {
  const std::string path = clipPath(target);
  if (!stage.inputOn()) return {std::nullopt, "input is off"};
  for (const Clip* c = &target; c; c = c->parent()) {
    if (!c->visible())
      return {std::nullopt, c == &target ? path + " is hidden" : path + " is hidden: " + clipPath(*c) + " is hidden"};
  }
  for (const Clip* c = &target; c; c = c->parent())
    if (!c->tapsEnabled()) return {std::nullopt, "taps are switched off on " + clipPath(*c)};
  const Rect visible = target.visibleStageBounds();
  if (visible.empty()) return {std::nullopt, path + " has no visible part on the stage"};
  const Point p = visible.centre();
  // The centre of a bounding rectangle can fall in a gap or under another clip, so only the hit
  // test settles it.
  const Clip* hit = stage.hitTest(p);
  if (!hit) return {std::nullopt, "nothing takes a tap at " + at(p)};
  if (!inside(hit, target)) return {std::nullopt, "the tap at " + at(p) + " reaches " + describeHit(*hit)};
  return {p, {}};
}

std::optional<Point> aimLooseTap(const Clip& target) {
  const Rect visible = target.visibleStageBounds();
  if (!visible.empty()) return visible.centre();
  // laidOutBounds applies masks from the target downwards, so those of its ancestors must be cut
  // in here.
  Rect cut{0, 0, kStageWidth, kStageHeight};
  for (const Clip* a = target.parent(); a; a = a->parent())
    if (a->mask()) cut = cut.intersect(a->stageTransform().apply(*a->mask()));
  const Rect laidOut = laidOutBounds(target, target.stageTransform(), cut);
  if (laidOut.empty()) return std::nullopt;
  return laidOut.centre();
}

}  // namespace lockroom

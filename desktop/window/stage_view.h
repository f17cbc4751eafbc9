#pragma once

// Where the stage stands in a window, in one transform that both drawing and input use: drawing
// maps the stage into the window with it and taps come back through its inverse, so a tap
// always lands on what is drawn under it.
//
// By default the stage fills the window exactly, stretched in each direction on its own. With
// the aspect ratio kept, it is scaled by the same factor both ways, as large as fits, and
// centred; the bars beside or above and below it are outside the stage.

#include <vector>

#include <SDL.h>

#include "platform/runtime/geometry.h"

namespace lockroom {

struct StageView {
  double scaleX = 1, scaleY = 1;    // window units per stage unit
  double offsetX = 0, offsetY = 0;  // the stage's top-left corner in the window
  int windowWidth = 0, windowHeight = 0;

  // The view of the stage in a window of this size (pixels or window coordinates alike).
  static StageView of(int windowWidth, int windowHeight, bool keepAspect);

  // From stage coordinates to the window's, for drawing.
  Transform transform() const { return {scaleX, scaleY, offsetX, offsetY}; }
  Point toStage(Point window) const { return transform().invert(window); }
  // The stage's rectangle in the window.
  Rect area() const;
  // The parts of the window the stage leaves uncovered: none when it fills the window, else the
  // two bars on either side of it (left then right, or top then bottom).
  std::vector<Rect> bars() const;
};

// The stage's area in whole pixels.
SDL_Rect viewportOf(const StageView& view);

// A bar of the view: where it lies (exact, and out to whole pixels) and the stage's edge next
// to it, one pixel wide, whose colour it takes.
struct Bar {
  SDL_Rect pixels;
  SDL_Rect edge;
  Rect area;
};
std::vector<Bar> barsOf(const StageView& view);

// Fills the bars of the view in the renderer's output, which holds the drawn stage: each takes
// the mean colour of the stage's edge next to it, so that the scene's backdrop seems to go on
// into the bar.
void fillBars(SDL_Renderer* renderer, const StageView& view);

}  // namespace lockroom

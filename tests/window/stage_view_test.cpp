// Where the stage stands in windows of every shape, and where taps land on it: by default it is
// stretched to fill the window, with its aspect ratio kept it is scaled evenly and centred.

#include <gtest/gtest.h>

#include <vector>

#include "desktop/window/stage_view.h"

namespace lockroom::test {
namespace {

struct Case {
  int w, h;
  bool keepAspect;
  Rect area;                 // where the stage lies in the window
  std::vector<Rect> bars;    // what it leaves uncovered
  Point window, stage;       // a point in the window and where it lands on the stage
};

TEST(StageView, PlacesTheStageAndMapsPointsBack) {
  const Case cases[] = {
      {1280, 720, false, {0, 0, 1280, 720}, {}, {640, 360}, {640, 360}},
      {640, 540, false, {0, 0, 640, 540}, {}, {320, 270}, {640, 360}},
      {2560, 720, false, {0, 0, 2560, 720}, {}, {2560, 0}, {1280, 0}},
      {1280, 720, true, {0, 0, 1280, 720}, {}, {100, 700}, {100, 700}},
      {640, 360, true, {0, 0, 640, 360}, {}, {320, 180}, {640, 360}},
      // Wider than the stage: bars left and right.
      {2560, 720, true, {640, 0, 1280, 720}, {{0, 0, 640, 720}, {1920, 0, 640, 720}}, {640, 0}, {0, 0}},
      {1280, 540, true, {160, 0, 960, 540}, {{0, 0, 160, 540}, {1120, 0, 160, 540}}, {1120, 540}, {1280, 720}},
      {1280, 540, true, {160, 0, 960, 540}, {{0, 0, 160, 540}, {1120, 0, 160, 540}}, {100, 270}, {-80, 360}},
      // Taller than the stage: bars above and below.
      {640, 720, true, {0, 180, 640, 360}, {{0, 0, 640, 180}, {0, 540, 640, 180}}, {320, 180}, {640, 0}},
      {1280, 1440, true, {0, 360, 1280, 720}, {{0, 0, 1280, 360}, {0, 1080, 1280, 360}}, {10, 1079}, {10, 719}},
  };
  for (const Case& c : cases) {
    const StageView v = StageView::of(c.w, c.h, c.keepAspect);
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.keepAspect ? " kept" : " filled"));
    EXPECT_EQ(v.area(), c.area);
    EXPECT_EQ(v.bars(), c.bars);
    const Point p = v.toStage(c.window);
    EXPECT_DOUBLE_EQ(p.x, c.stage.x);
    EXPECT_DOUBLE_EQ(p.y, c.stage.y);
    if (c.keepAspect) {
      EXPECT_DOUBLE_EQ(v.scaleX, v.scaleY);
    }
  }
}

TEST(StageView, AWindowWithNoSizeLeavesPointsAsTheyAre) {
  const StageView v = StageView::of(0, 0, true);
  EXPECT_DOUBLE_EQ(v.toStage({12, 34}).x, 12);
  EXPECT_DOUBLE_EQ(v.toStage({12, 34}).y, 34);
  EXPECT_TRUE(v.bars().empty());
}

}  // namespace
}  // namespace lockroom::test

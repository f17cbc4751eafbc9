/*
 * Builds the two constant tables from which the shared level runtime plays level 2: its content
 * (close-ups and inspect windows) and its configuration. Each is created on the first call and
 * then handed out by reference. The configuration points to the content, so asking for the
 * configuration builds both.
 */
#include "levels/level2/level2.h"

#include "levels/level2/flags.h"
#include "levels/level2/scenes.h"
#include "levels/level2/windows.h"

namespace lockroom {

using level2::Item;

const LevelContent& level2Content() {
  // The lambda runs once, so the scene functions add their views a single time however often the
  // content is requested.
  static const LevelContent content = [] {
    LevelContent c;
    level2::declareScene1(c);
    level2::declareScene2(c);
    level2::declareScene3(c);
    level2::declareScene4(c);
    level2::declareScene5(c);
    c.windows = level2Windows();
    return c;
  }();
  return content;
}

const LevelConfig& level2Config() {
  // Rows of the button tables start at scene 1: {0, 1, 0, 0} pairs with the lone target "a2". The
  // two GME_IN_WIN arrays instead leave slot 0 empty so that the index is the window number:
  // window 3 belongs to item 5 and holds item 25. Keep both arrays the same length.
  static const LevelConfig config = withCloseUps({
      .levelNumber = 2,
      .storeName = "Level22221",
      .GAME_Total = level2::Item::kCount,
      .flagCount = level2::Flag::kEntries,
      .declaredFlags = level2::Flag::kCount,
      .endFlag = &ShellFlags::GAME_LEVEL2_END,
      .sharedItemUse = false,
      .OBJ_HIT_ARR = {},
      // Arriving at scene 1 leaves the in-level controls as they are.
      .scenesWithoutControls = {1},
      .BTN_Array = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}},
      .Btn_Nav_Array = {{{"", "a2", "", ""}},
                        {{"a1", "a3", "", ""}},
                        {{"a2", "a4", "", ""}},
                        {{"a3", "a5", "", ""}},
                        {{"a4", "", "", ""}}},
      .openZoomBeforeRaise = false,
      .downSetForm = DownSetForm::SceneSetUp,
      .scenePickups = {{}, {}, {Item{24}, Item{23}}, {Item{32}}, {}},
      .pickupsBeforeZoomShots = false,
      .sceneExtras = {},
      .GME_IN_WIN_ARR = {ItemId{}, Item{11}, Item{16}, Item{5}, Item{24}, Item{3}, Item{8}, Item{22}, Item{20}, Item{17}, Item{2}},
      .GME_IN_WIN_OBJ_ARR = {{},
                             {{1}, {ItemId{}}},
                             {{1}, {ItemId{}}},
                             {{0}, {Item{25}}},
                             {{0}, {Item{26}}},
                             {{0}, {Item{27}}},
                             {{1}, {ItemId{}}},
                             {{0}, {Item{28}}},
                             {{0}, {Item{29}}},
                             {{1}, {ItemId{}}},
                             {{1}, {ItemId{}}}},
      .content = &level2Content(),
  });
  return config;
}

}  // namespace lockroom

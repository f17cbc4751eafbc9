// What level 2's zoom views rely on in the art: each view's own labels, its inner clip's labels
// and the children each stage arms or offers.

#include <string>
#include <vector>

#include "levels/level2/content.h"
#include "levels/levels.h"

namespace lockroom {
namespace {

// One row a zoom view: how many labels it has, its inner clip's labels, and the inner clip's
// children as "label:child".
struct ZoomArt {
  // labels is a count, not a list: 3 asks the view for "a1", "a2" and "a3", so a view's own labels
  // must run from 1 without gaps.
  int scene, view, labels;
  // Inner labels are spelled out because they need not be numbered: scene 3's view 2 has a "p"
  // between "a2" and "a3".
  std::vector<std::string> stages;
  std::vector<std::string> children;
};

// Built on the first call and kept, so the reference stays valid. The label lists a3 to a7 are
// shared by the rows whose inner clip has just the numbered labels. A stage added to or dropped
// from a scene's view has to be mirrored in its row here.
const std::vector<ZoomArt>& zoomArt() {
  static const std::vector<std::string> a3{"a1", "a2", "a3"}, a4{"a1", "a2", "a3", "a4"},
      a5{"a1", "a2", "a3", "a4", "a5"}, a7{"a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  static const std::vector<ZoomArt> rows{
      {1, 1, 3, a4, {"a1:clickmc", "a2:c1", "a2:c2", "a2:c3", "a4:obj1_0", "a4:obj2_0"}},
      {1, 2, 3, a3, {"a1:hitMc", "a3:obj3_0"}},
      {1, 3, 5, a7, {"a1:hitMc", "a3:clickmc", "a5:hitMc"}},
      {1, 4, 3, a3, {"a1:hitMc"}},
      {1, 5, 3, a3, {"a1:hitMc", "a3:obj4_0", "a3:obj5_0"}},
      {2, 1, 4, a5, {"a1:hitMc", "a3:hitMc", "a5:obj6_0"}},
      {2, 2, 3, a3, {"a1:hitMc", "a3:obj7_0"}},
      {2, 3, 3, {"a1"}, {"a1:obj8_0"}},
      {2, 4, 3, a3, {"a1:hitMc", "a3:obj9_0"}},
      {2, 5, 3, a4, {"a1:clickmc", "a2:c1", "a2:c2", "a2:c3", "a2:c4", "a4:obj10_0", "a4:obj11_0"}},
      {2, 6, 6, a3, {"a1:hitMc"}},
      {3, 1, 3, a4, {"a1:clickmc", "a2:c1", "a2:c2", "a2:c3", "a4:obj12_0"}},
      {3, 2, 4, {"a1", "a2", "p", "a3", "a4", "a5"},
       {"a1:clickmc", "a1:s1", "a1:t1", "a1:s2", "a1:t2", "a2:hitMc", "a3:c1", "a3:c2", "a3:c3", "a3:c4",
        "a5:obj13_0"}},
      {3, 3, 3, a3, {"a1:clickmc", "a3:obj14_0"}},
      {4, 1, 3, a3, {"a1:hitMc", "a3:obj15_0"}},
      {4, 2, 3, a3, {"a1:a1", "a1:a2", "a1:a3", "a1:a4", "a3:obj16_0"}},
      {4, 3, 3, a3, {"a1:hitMc", "a3:obj30_0"}},
      {4, 4, 5, a7, {"a1:clickmc", "a3:hitMc", "a5:hitMc", "a7:obj17_0"}},
      {4, 5, 3, a3, {"a1:hitMc", "a3:obj18_0", "a3:obj19_0"}},
      {5, 1, 3, {"a1"}, {"a1:obj20_0"}},
      {5, 2, 4, a5, {"a1:hitMc", "a3:clickmc", "a5:obj22_0"}},
      {5, 3, 3, a4, {"a1:clickmc", "a2:c1", "a2:c2", "a4:obj21_0"}},
      {5, 4, 3, a3, {"a1:c1", "a1:c2", "a1:c3", "a1:c4", "a1:c5", "a3:obj31_0"}},
  };
  return rows;
}

}  // namespace

// Turns the table into clip requirements in three passes: each view with its inner clip, then what
// the closed views draw, then the clips outside the zoom views. Paths inside the level start from
// the config's clipPath.
void declareLevel2ContentArt(ArtRequirements& need) {
  const std::string level = level2Config().clipPath;
  for (const ZoomArt& z : zoomArt()) {
    // For scene 3, view 2 this gives the level path followed by "@a3/Clip3/m2".
    const std::string zoom =
        level + "@a" + std::to_string(z.scene) + "/Clip" + std::to_string(z.scene) + "/m" + std::to_string(z.view);
    ClipRequirement& view = need.clip(zoom);
    for (int l = 1; l <= z.labels; ++l) view.label("a" + std::to_string(l));
    // The inner clip repeats the view's number: under m2 it is "@2/m2_1".
    ClipRequirement& inner = need.clip(zoom + "@2/m" + std::to_string(z.view) + "_1");
    for (const std::string& stage : z.stages) inner.label(stage);
    for (const std::string& child : z.children) {
      // Splits at the first colon, so "a2:c1" asks for child c1 on label "a2". An entry without a
      // colon would not fail here: npos + 1 wraps to 0 and the whole text becomes both label and
      // child.
      const auto colon = child.find(':');
      inner.childOn(child.substr(0, colon), child.substr(colon + 1));
    }
  }
  // Drawn on the closed views: the items their "a3" hides once taken, and scene 3 zoom 2's
  // markers of what has been placed.
  const std::vector<std::vector<int>> drawn{{1, 1, 1, 2}, {1, 2, 3},      {1, 5, 4, 5}, {2, 1, 6},  {2, 2, 7},
                                            {2, 4, 9},    {2, 5, 10, 11}, {3, 1, 12},   {3, 2, 13}, {3, 3, 14},
                                            {4, 1, 15},   {4, 2, 16},     {4, 3, 30},   {4, 4, 17}, {4, 5, 18, 19},
                                            {5, 2, 22},   {5, 3, 21},     {5, 4, 31}};
  // The row {1, 5, 4, 5} means scene 1, view 5, with obj4_0 and obj5_0 on "a3". Views without a
  // row, such as scene 1's view 3, draw no items in their scene's declaration. The first two
  // numbers are read unchecked, so a row needs both.
  for (const auto& row : drawn) {  // scene, view, items...
    ClipRequirement& view = need.clip(level + "@a" + std::to_string(row[0]) + "/Clip" + std::to_string(row[0]) +
                                      "/m" + std::to_string(row[1]));
    for (std::size_t i = 2; i < row.size(); ++i) view.childOn("a3", "obj" + std::to_string(row[i]) + "_0");
  }
  // The same four names as kMarkers in scene 3, whose closed look "a1" draws them.
  for (const char* marker : {"s1", "t1", "s2", "t2"}) need.clip(level + "@a3/Clip3/m2").childOn("a1", marker);
  // These items lie on the scene clip itself, not in a zoom view; the pairs match scenePickups in
  // the level's config.
  for (const auto& [scene, item] : std::vector<std::pair<int, int>>{{3, 24}, {3, 23}, {4, 32}})
    need.clip(level + "@a" + std::to_string(scene) + "/Clip" + std::to_string(scene) + "/obj" +
              std::to_string(item) + "_0");
  for (const char* arrow : {"LeftBtn", "RightBtn"}) need.clip(level + "/" + arrow);
  // The last two paths begin at Main instead of the level's clipPath.
  need.clip("Main@a5/nMc").label("a2");
  need.clip("Main@a5/nMc@a2/ins").label("a2");
}

}  // namespace lockroom

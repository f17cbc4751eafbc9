// What level 1's zoom views, hotspot and animations rely on in the art: the closed pictures and
// inner clips with their labels, and the children each label arms or offers.

#include <string>
#include <utility>
#include <vector>

#include "levels/level1/content.h"
#include "levels/levels.h"

namespace lockroom {
namespace {

using Children = std::vector<std::pair<std::string, std::string>>;  // label, child

// The counts follow the close-up's declaration in its scene file: scene 3 view 5 has 4 looks and 7
// stages here because scene3.cpp gives it four closed looks and seven stages. Adding or removing a
// stage there shifts the labels behind it, so the row has to change with it.
struct ViewArt {
  int scene = 0;
  int view = 0;
  int looks = 0;    // closed-picture labels "a1".."a<looks>"; 0: not driven
  Children closed;  // children of the closed picture on a look
  int stages = 0;   // inner-clip labels "a1".."a<stages>"
  Children inner;   // children of the inner clip on a stage
};

// The entries share one label and differ only in the child's number: numbered("a2", "c", 3) gives
// {"a2", "c1"}, {"a2", "c2"} and {"a2", "c3"}. A count of 0 gives an empty list.
Children numbered(const std::string& label, const std::string& prefix, int count) {
  Children out;
  for (int i = 1; i <= count; ++i) out.emplace_back(label, prefix + std::to_string(i));
  return out;
}

// Joins a row's fixed children to a numbered run. The left list is taken by value, so it can be
// extended and returned without touching the caller's. A bare brace list cannot be an operand,
// which is why the rows that add spell out Children{...}.
Children operator+(Children a, const Children& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid.
const std::vector<ViewArt>& viewArt() {
  static const std::vector<ViewArt> views{
      {1, 1, 2, {{"a2", "obj1_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj1_0"}} + numbered("a2", "m", 7)},
      {1, 2, 2, {}, 3, {{"a1", "hitMc"}}},
      {1, 3, 2, {{"a2", "obj2_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj2_0"}} + numbered("a2", "c", 4)},
      {1, 4, 2, {{"a2", "obj3_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj3_0"}} + numbered("a2", "c", 4)},
      {1, 5, 3, {{"a1", "s20"}, {"a1", "s21"}}, 5, {{"a1", "hitMc"}, {"a1", "s20"}, {"a1", "s21"}, {"a3", "hitMc"}}},
      {2, 1, 2, {}, 4, {{"a1", "hitMc"}, {"a3", "clickmc"}}},
      {2, 2, 2, {}, 3, {{"a1", "clickmc"}}},
      {2, 3, 2, {{"a2", "obj6_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj6_0"}} + numbered("a2", "c", 3)},
      {2, 4, 2, {{"a2", "obj7_0"}}, 3, {{"a1", "hitMc"}, {"a3", "obj7_0"}}},
      {2, 5, 2, {}, 3, {{"a1", "hitMc"}}},
      {2, 6, 2, {{"a2", "obj8_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj8_0"}} + numbered("a2", "c", 3)},
      {3, 1, 2, {{"a2", "obj9_0"}}, 3, {{"a1", "hitMc"}, {"a3", "obj9_0"}}},
      {3, 2, 2, {{"a2", "obj10_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj10_0"}} + numbered("a2", "c", 4)},
      {3, 3, 0, {}, 3, Children{{"a3", "obj11_0"}} + numbered("a1", "c", 4)},
      {3, 4, 2, {{"a2", "rain"}}, 3, {{"a1", "hitMc"}}},
      {3, 5, 4, {{"a4", "obj12_0"}}, 7, {{"a1", "clickmc"}, {"a3", "clickmc1"}, {"a5", "hitMc"}, {"a7", "obj12_0"}}},
      {3, 6, 2, {{"a2", "train"}}, 5, {{"a1", "hitMc"}, {"a3", "clickmc"}}},
      {3, 7, 2, {}, 3, {{"a1", "hitMc"}}},
      {4, 1, 3, {{"a3", "obj14_0"}}, 5, {{"a1", "hitMc"}, {"a3", "hitMc1"}, {"a5", "obj14_0"}}},
      {4, 2, 2, {{"a2", "obj15_0"}}, 4, Children{{"a1", "clickmc"}, {"a4", "obj15_0"}} + numbered("a2", "c", 4)},
      {4,
       3,
       2,
       {{"a2", "obj16_0"}, {"a2", "obj17_0"}},
       4,
       Children{{"a1", "clickmc"}, {"a4", "obj16_0"}, {"a4", "obj17_0"}} + numbered("a2", "c", 7)},
      {4, 4, 2, {{"a2", "door"}}, 3, {{"a1", "hitMc"}}},
      {4, 5, 2, {}, 3, {{"a1", "hitMc"}, {"a3", "obj18_0"}}},
      {4, 6, 2, {{"a2", "obj19_0"}}, 3, {{"a1", "hitMc"}}},
      {4, 7, 2, {}, 3, {{"a1", "hitMc"}}},
      {4, 8, 2, {}, 3, {{"a1", "hitMc"}}},
      {4, 9, 0, {}, 1, {}},
  };
  return views;
}

// The closed-picture animations and their labels, by where they sit.
struct AnimationArt {
  std::string path;  // below the level clip
  int labels = 3;
  std::string yields;  // a pickup inside, on "a3"
};

// Labels count from 1, so 3 asks for "a1", "a2" and "a3", and 0 asks for none. The clip itself is
// returned so that the call can be chained.
ClipRequirement& labelled(ClipRequirement& clip, int count) {
  for (int l = 1; l <= count; ++l) clip.label("a" + std::to_string(l));
  return clip;
}

}  // namespace

void declareLevel1ContentArt(ArtRequirements& need) {
  const std::string level = level1Config().clipPath;
  // Scene 3, for example, becomes the level's clip path followed by "@a3/Clip3".
  const auto scene = [&](int s) { return level + "@a" + std::to_string(s) + "/Clip" + std::to_string(s); };
  for (const ViewArt& v : viewArt()) {
    const std::string zoom = scene(v.scene) + "/m" + std::to_string(v.view);
    need.clip(zoom).labels({"a1", "a2"});
    const std::string k = std::to_string(v.view);
    // The closed picture is sought on the zoom clip's frame 1 and the inner clip on its frame 2.
    // With looks at 0 the closed picture is still required as a clip, just without labels.
    ClipRequirement& closed = need.clip(zoom + "@1/m" + k + "_2");
    labelled(closed, v.looks);
    for (const auto& [label, name] : v.closed) closed.childOn(label, name);
    ClipRequirement& inner = labelled(need.clip(zoom + "@2/m" + k + "_1"), v.stages);
    for (const auto& [label, name] : v.inner) inner.childOn(label, name);
  }
  // Rain, train and door sit inside their view's closed picture on its "a2" look, so their paths
  // run through that picture, while "tyer" hangs directly in the scene. The door needs a fourth
  // label.
  const std::vector<AnimationArt> animations{
      {scene(3) + "/m4@1/m4_2@a2/rain", 3, "obj24_0"},
      {scene(3) + "/m6@1/m6_2@a2/train", 3, ""},
      {scene(3) + "/tyer", 3, ""},
      {scene(4) + "/m4@1/m4_2@a2/door", 4, ""},
  };
  for (const AnimationArt& a : animations) {
    ClipRequirement& clip = labelled(need.clip(a.path), a.labels);
    if (!a.yields.empty()) clip.childOn("a3", a.yields);
  }
  ClipRequirement& hotspot = labelled(need.clip(scene(1) + "/m6"), 3);
  hotspot.childOn("a1", "hitMc");
  hotspot.childOn("a3", "obj4_0");
  need.clip(scene(3) + "/pot");
  // These scene and item pairs repeat scenePickups in level1Config() and have to be kept in step
  // with it.
  for (const auto& [s, item] : std::vector<std::pair<int, int>>{{1, 5}, {3, 13}, {4, 20}, {4, 21}})
    need.clip(scene(s) + "/obj" + std::to_string(item) + "_0");
  // The end-of-level ad clip the door starts, with the sub-clip it plays.
  need.clip("Main@a5/nMc").label("a2");
  need.clip("Main@a5/nMc@a2/ins").label("a2");
}

}  // namespace lockroom

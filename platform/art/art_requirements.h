#pragma once

// What the code expects of the art, declared by the code that relies on it and checked on the
// symbol definitions alone (no clip is built): symbols, their labels and frame counts, and named
// children on given frames, nested as the game places them.
//
// Paths name a place in the art as the game reaches it: the root symbol, then instance names,
// each optionally followed by "@label" or "@frame" for the frame of that clip the next child
// must be on. "Main@a1/mainloadmc" is the child mainloadmc of symbol Main on Main's label "a1";
// "m3@2/m3_1/obj2_0" is obj2_0 anywhere in m3_1, which is on frame 2 of m3. Reports use the same
// paths: `Main@a1/mainloadmc: missing label "a4"`.
//
//   ArtRequirements need;
//   need.clip("Main").labels({"a1", "a2", "a3", "a4", "a5"});
//   need.clip("Main@a1/mainloadmc").labels({"a1", "a2", "a3", "a4"});
//   auto& m3 = need.clip("Main@a5/m3");
//   m3.childOn(1, "m3_2");
//   m3.childOn(2, "m3_1").child("obj2_0");
//   need.clip("Main/score").textField();
//   need.sound("Button");
//
// or as a table, one row a path and the labels it must have:
//
//   need.require({{"Main", {"a1", "a2", "a3", "a4", "a5"}},
//                 {"Main@a1/mainloadmc", {"a1", "a2", "a3", "a4"}},
//                 {"Main@a5/m3@1/m3_2"},
//                 {"Main@a5/m3@2/m3_1/obj2_0"}});

#include <functional>
#include <iosfwd>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_source.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

struct ArtProblem {
  std::string path;     // "Main@a1/mainloadmc"
  std::string message;  // "missing label \"a4\""
  std::string describe() const { return path + ": " + message; }
  bool operator==(const ArtProblem&) const = default;
};

// The frame of its parent a child must be on: anywhere, on a label's frame, or on a frame.
struct ArtPlace {
  std::string label;           // when set, the frame of this label
  std::optional<int> frame;    // when set, this frame
  bool anywhere() const { return label.empty() && !frame; }
  std::string text() const;    // "a1", "2" or ""
  bool operator==(const ArtPlace&) const = default;
};

class ClipRequirement {
 public:
  explicit ClipRequirement(std::string name, ArtPlace place = {});
  ClipRequirement(const ClipRequirement&) = delete;
  ClipRequirement& operator=(const ClipRequirement&) = delete;

  ClipRequirement& label(std::string_view name);
  ClipRequirement& label(std::string_view name, int frame);  // the label must be on that frame
  ClipRequirement& labels(std::initializer_list<std::string_view> names);
  ClipRequirement& frames(int atLeast);
  // The child is a text field (the code sets its text); otherwise a requirement of labels,
  // frames or children makes it a clip, and a bare name lets it be anything.
  ClipRequirement& textField();

  // A named child somewhere on this clip's timeline, or on the frame of a label or a number.
  // Returns the child's requirement; asking twice for one name and place returns the same one.
  ClipRequirement& child(std::string_view name);
  ClipRequirement& childOn(std::string_view label, std::string_view name);
  ClipRequirement& childOn(int frame, std::string_view name);
  // Children with no further requirement; returns this clip for chaining.
  ClipRequirement& children(std::initializer_list<std::string_view> names);
  ClipRequirement& childrenOn(std::string_view label, std::initializer_list<std::string_view> names);
  ClipRequirement& childrenOn(int frame, std::initializer_list<std::string_view> names);
  // A descendant by a path relative to this clip, e.g. "m3@2/m3_1/obj2_0".
  ClipRequirement& at(std::string_view path);
  // Who declared this clip's requirements ("close-up m2 of scene 1 of Level1"): every problem
  // found at this clip or below it names its owner.
  ClipRequirement& ownedBy(std::string owner);
  // A fault of the declaration itself (a malformed child name, a number the level does not
  // have), reported by the check at this clip with its owner, whatever the art holds.
  ClipRequirement& declarationProblem(std::string message);

  const std::string& name() const { return name_; }
  const ArtPlace& place() const { return place_; }

 private:
  friend class RequirementCheck;
  ClipRequirement& childAt(ArtPlace place, std::string_view name);

  struct Label {
    std::string name;
    std::optional<int> frame;
  };
  std::string name_;
  ArtPlace place_;
  std::vector<Label> labels_;
  int minFrames_ = 0;
  bool text_ = false;
  std::string owner_;
  std::vector<std::string> declarationProblems_;
  std::vector<std::unique_ptr<ClipRequirement>> children_;
  // What a malformed child name was given instead of a child: declared on, never checked.
  std::vector<std::unique_ptr<ClipRequirement>> refused_;
};

// One row of a requirement table: a clip at a path and the labels it must have.
struct ArtNeed {
  std::string path;
  std::vector<std::string> labels = {};
};

class ArtRequirements {
 public:
  // The requirement at `path`, created on first use: "Main", "Main@a1/mainloadmc", ...
  // A place on the last segment ("Main@a5") requires that label (or frame) to exist.
  ClipRequirement& clip(std::string_view path);
  ArtRequirements& sound(std::string_view name);
  ArtRequirements& require(std::initializer_list<ArtNeed> table);

  // Every missing or misplaced name, in the order the requirements were declared.
  std::vector<ArtProblem> check(const ClipLibrary& library) const;

 private:
  std::vector<std::unique_ptr<ClipRequirement>> roots_;
  std::vector<std::string> sounds_;
};

// Why a picture (its asset name, its bytes) could not be drawn, or nothing: the renderer's
// judgement, which this layer cannot make.
using PictureCheck = std::function<std::string(std::string_view file, std::string_view bytes)>;

// Loads the art, checks its documents and the requirements and, given `pictures`, reads every
// picture the documents place and checks it; prints one line per problem to `report` (a
// picture's names it and the symbols that use it). True when there is none.
bool checkArt(const OpenedAssets& assets, const ArtRequirements& requirements, std::ostream& report,
              const PictureCheck& pictures = {});

}  // namespace lockroom

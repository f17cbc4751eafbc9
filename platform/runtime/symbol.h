#pragma once

// The definition of a clip as the art documents describe it: what a timeline editor's library
// holds for one symbol. Clips are instances of these definitions.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/geometry.h"

namespace lockroom {

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
  double size = 24;
  Color color{0xFFFFFF, 1};
  TextAlign align = TextAlign::Left;
  bool bold = false;
};

// A timeline key of a placement: at `frame` the placement has these values; between two keys
// each value moves linearly, as an editor's motion tween does.
struct Keyframe {
  int frame = 1;
  std::optional<double> x, y, scaleX, scaleY, alpha;
};

// One entry of a symbol's display list, present on frames [from, to].
struct Placement {
  enum class Kind { Instance, Picture, Text };
  Kind kind = Kind::Instance;
  std::string name;    // instance name; pictures may be unnamed
  std::string symbol;  // Instance: the symbol it shows
  std::string file;    // Picture: SVG file, relative to the art folder
  Rect bounds;         // Picture and Text: declared box in the placement's own coordinates
  std::string text;    // Text: initial string
  TextStyle style;     // Text
  int from = 1;
  int to = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
  std::vector<Keyframe> keys;  // sorted by frame, inside [from, to]
  bool clue = false;           // what it shows is something a player must read to solve a puzzle
};

struct FrameLabel {
  std::string name;
  int frame = 1;
  bool operator==(const FrameLabel&) const = default;
};

struct SymbolDef {
  std::string name;
  std::string document;             // the art document that defines it, for messages
  int frames = 1;
  std::vector<FrameLabel> labels;   // sorted by frame
  std::vector<Placement> placements;  // bottom of the stack first
  std::optional<Rect> mask;         // children show (and take taps) only inside this rectangle
  bool loop = false;                // decorative loop: plays from the moment it is created
  bool button = false;              // shows the hand pointer from creation
};

}  // namespace lockroom

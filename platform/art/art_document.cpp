#include "platform/art/art_document.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "platform/art/art_json.h"
#include "platform/art/art_names.h"
#include "platform/assets/asset_index.h"
#include "platform/runtime/parse_number.h"

namespace lockroom {

namespace {

// Longer timelines than this are a slip of the keyboard, not art.
constexpr int kMaxFrames = 100000;
// Positions, sizes and scales beyond these are slips too; they also keep every box the renderer
// turns into pixels well inside an int.
constexpr double kMaxPosition = 100000;
constexpr double kMaxSize = 100000;
constexpr double kMaxScale = 1000;
constexpr double kMaxTextSize = 1000;
constexpr double kDefaultTextSize = 24;

// Builds the dotted place used in error messages: "layers[2]" and "x" give "layers[2].x". With an
// empty field, at the top of a symbol or document, the key stands alone.
std::string sub(const std::string& field, std::string_view key) {
  return field.empty() ? std::string(key) : field + "." + std::string(key);
}

std::string item(const std::string& field, std::size_t index) {
  return field + "[" + std::to_string(index) + "]";
}

std::string typeOf(const ArtJson& v) {
  if (v.is_null()) return "null";
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return "true/false";
  if (v.is_number()) return "a number";
  if (v.is_array()) return "an array";
  return "an object";
}

// Whole values print without a fraction, so 3.0 becomes "3". The bound of 1e15 keeps the
// conversion to long long in range; larger and fractional values go through the stream.
std::string numberText(double v) {
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string span(int from, int to) {
  return from == to ? std::to_string(from) : std::to_string(from) + ".." + std::to_string(to);
}

// Null means that the key is absent, which callers treat differently from a value that is present
// but wrong. The pointer leads into the object, so it is valid only as long as that is.
const ArtJson* get(const ArtJson& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The fields every kind of layer has, and those of each kind.
const std::vector<std::string> kCommonLayerFields = {"name",  "x",      "y",    "scale", "sx",    "sy",
                                                     "alpha", "frames", "keys", "clue",  "comment"};
const std::vector<std::string> kInstanceFields = {"symbol"};
const std::vector<std::string> kPictureFields = {"picture", "w", "h"};
const std::vector<std::string> kTextFields = {"text", "w", "h", "size", "color", "align", "bold"};
// Every field list here has to match what the reading functions look up: a field read but not
// listed would be reported as unknown, and one listed but not read would be ignored without a
// word.
const std::vector<std::string> kKeyFields = {"frame", "x", "y", "scale", "sx", "sy", "alpha", "comment"};
const std::vector<std::string> kSymbolFields = {"frames", "labels", "loop",   "button",
                                                "mask",   "layers", "comment"};
const std::vector<std::string> kSoundFields = {"file", "ms", "comment"};
const std::vector<std::string> kDocumentFields = {"symbols", "sounds", "comment"};

// Reads values out of one document, reporting each problem with its place.
class Reader {
 public:
  // Only references are kept, so the document name, the assets and the error list must outlive the
  // reader.
  Reader(const std::string& document, const AssetSource& assets, std::vector<ArtError>& errors)
      : document_(document), assets_(assets), errors_(errors) {}

  void inSymbol(std::string symbol) { symbol_ = std::move(symbol); }
  // Counts everything in the shared list, including errors from before this reader. It is
  // therefore useful only as a difference: a caller notes it, reads on, and compares.
  std::size_t errorCount() const { return errors_.size(); }

  void error(const std::string& field, std::string message) {
    errors_.push_back({document_, symbol_, field, std::move(message)});
  }

  bool object(const ArtJson& v, const std::string& field, std::string_view what) {
    if (v.is_object()) return true;
    error(field, "expected " + std::string(what) + ", got " + typeOf(v));
    return false;
  }

  std::optional<double> number(const ArtJson& v, const std::string& field) {
    if (v.is_number()) return v.get<double>();
    error(field, "expected a number, got " + typeOf(v));
    return std::nullopt;
  }

  // A number in -limit..limit.
  std::optional<double> position(const ArtJson& v, const std::string& field, double limit = kMaxPosition) {
    auto n = number(v, field);
    // Written as a negated "within the limit" so that a NaN, for which every comparison is false,
    // is rejected too.
    if (n && !(std::abs(*n) <= limit)) {
      error(field, numberText(*n) + " is outside -" + numberText(limit) + ".." + numberText(limit));
      return std::nullopt;
    }
    return n;
  }

  // A number above 0 and at most `limit`.
  std::optional<double> positive(const ArtJson& v, const std::string& field, double limit) {
    auto n = number(v, field);
    if (n && !(*n > 0)) {
      error(field, numberText(*n) + " is not positive");
      return std::nullopt;
    }
    if (n && *n > limit) {
      error(field, numberText(*n) + " is over the limit of " + numberText(limit));
      return std::nullopt;
    }
    return n;
  }

  std::optional<int> wholeNumber(const ArtJson& v, const std::string& field) {
    if (!v.is_number()) {
      error(field, "expected a whole number, got " + typeOf(v));
      return std::nullopt;
    }
    // Integers are read through their own signedness first, so a large unsigned value does not
    // turn negative before the range check.
    const double d = v.is_number_unsigned()  ? static_cast<double>(v.get<std::uint64_t>())
                     : v.is_number_integer() ? static_cast<double>(v.get<std::int64_t>())
                                             : v.get<double>();
    // The value decides, not its spelling: 3.0 is accepted as 3, while 3.5 is reported.
    if (d != std::floor(d)) {
      error(field, "expected a whole number, got " + numberText(d));
      return std::nullopt;
    }
    // A billion fits in a 32-bit int, so the cast below cannot overflow.
    if (std::abs(d) > 1e9) {
      error(field, numberText(d) + " is out of range");
      return std::nullopt;
    }
    return static_cast<int>(d);
  }

  std::optional<bool> boolean(const ArtJson& v, const std::string& field) {
    if (v.is_boolean()) return v.get<bool>();
    error(field, "expected true or false, got " + typeOf(v));
    return std::nullopt;
  }

  std::optional<std::string> string(const ArtJson& v, const std::string& field) {
    if (v.is_string()) return v.get<std::string>();
    error(field, "expected a string, got " + typeOf(v));
    return std::nullopt;
  }

  // Every key of `v` must be in `allowed`; `what` names the thing for the message.
  void onlyFields(const ArtJson& v, const std::string& field, const std::vector<std::string>& allowed,
                  std::string_view what, const std::vector<std::string>& elsewhere = {}) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
      // A field that belongs to another kind gets its own message, since a spelling hint would
      // mislead: "color" on a picture layer is spelled correctly but out of place. Fields shared
      // by both kinds, such as "w", have already passed as allowed.
      if (std::find(elsewhere.begin(), elsewhere.end(), key) != elsewhere.end())
        error(sub(field, key), "not a field of " + std::string(what));
      else
        error(sub(field, key), "unknown field of " + std::string(what) + didYouMean(key, allowed));
    }
  }

  // An asset of the index with one of the given extensions.
  std::optional<std::string> file(const ArtJson& v, const std::string& field,
                                  const std::vector<std::string>& extensions, std::string_view kind) {
    auto path = string(v, field);
    if (!path) return std::nullopt;
    if (path->empty()) {
      error(field, "file name is empty");
      return std::nullopt;
    }
    if (!isAssetName(*path)) {
      error(field, "\"" + *path + "\" must be a path inside the art folder");
      return std::nullopt;
    }
    const auto dot = path->rfind('.');
    // A dot counts only in the last part of the path: "a.b/c" has no extension, while
    // "pics/door.PNG" has ".PNG", which is compared in lower case.
    std::string ext = dot == std::string::npos || path->find('/', dot) != std::string::npos ? "" : path->substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) {
      error(field, "\"" + *path + "\" is not " + std::string(kind));
      return std::nullopt;
    }
    // The lookup uses the path as written; only the extension was put in lower case.
    if (!assets_.contains(*path)) {
      error(field, "file \"" + *path + "\" not found in the art folder");
      return std::nullopt;
    }
    return path;
  }

 private:
  const std::string& document_;
  const AssetSource& assets_;
  std::string symbol_;
  std::vector<ArtError>& errors_;
};

std::optional<Color> parseColor(const std::string& text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string hex = text.substr(1);
  // The digits are checked through unsigned char, as isxdigit is undefined for negative values. A
  // lone "#" passes this test with no digits and fails on the length below.
  if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return std::nullopt;
  // The short form doubles each digit: "#fa0" becomes "ffaa00".
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  Color c;
  // Six or eight hex digits, checked above: these parses cannot fail.
  c.rgb = parseWhole<std::uint32_t>(std::string_view(hex).substr(0, 6), 16).value_or(0);
  // The last two digits are the opacity from 0 to 255: in "#11223380" they are 80, which is 128 /
  // 255, about 0.5. With six digits the colour keeps its default alpha.
  if (hex.size() == 8)
    c.alpha = static_cast<double>(parseWhole<std::uint32_t>(std::string_view(hex).substr(6, 2), 16).value_or(0)) / 255.0;
  return c;
}

// The values a layer and its keys share.
struct Motion {
  // An empty value means that it was not given or was reported as wrong. A layer fills in a
  // default for it, and a key leaves that property alone.
  std::optional<double> x, y, sx, sy, alpha;
};

Motion readMotion(const ArtJson& v, const std::string& field, Reader& in) {
  Motion m;
  if (auto p = get(v, "x")) m.x = in.position(*p, sub(field, "x"));
  if (auto p = get(v, "y")) m.y = in.position(*p, sub(field, "y"));
  const ArtJson* scale = get(v, "scale");
  // One scale sets both axes, and a faulty one leaves both empty.
  if (scale) m.sx = m.sy = in.positive(*scale, sub(field, "scale"), kMaxScale);
  if (auto p = get(v, "sx")) {
    // Beside a scale, sx and sy are reported and not read, so the values taken from scale stand.
    if (scale) in.error(sub(field, "sx"), "give either scale or sx/sy, not both");
    else m.sx = in.positive(*p, sub(field, "sx"), kMaxScale);
  }
  if (auto p = get(v, "sy")) {
    if (scale) in.error(sub(field, "sy"), "give either scale or sx/sy, not both");
    else m.sy = in.positive(*p, sub(field, "sy"), kMaxScale);
  }
  if (auto p = get(v, "alpha")) {
    m.alpha = in.number(*p, sub(field, "alpha"));
    if (m.alpha && (*m.alpha < 0 || *m.alpha > 1)) {
      in.error(sub(field, "alpha"), numberText(*m.alpha) + " is outside 0..1");
      m.alpha.reset();
    }
  }
  return m;
}

// "frames": 3 or [3, 10] inside a symbol of `frames` frames.
std::optional<std::pair<int, int>> readSpan(const ArtJson& v, const std::string& field, int frames,
                                            Reader& in) {
  const std::string range = "1.." + std::to_string(frames);
  // A single number is a span of one frame: 3 gives 3..3. Both ends are inclusive, so [3, 10]
  // covers eight frames.
  if (v.is_number()) {
    auto f = in.wholeNumber(v, field);
    if (!f) return std::nullopt;
    if (*f < 1 || *f > frames) {
      in.error(field, "frame " + std::to_string(*f) + " outside " + range);
      return std::nullopt;
    }
    return std::pair{*f, *f};
  }
  if (!v.is_array() || v.size() != 2) {
    in.error(field, "expected a frame number or [from, to], got " + typeOf(v));
    return std::nullopt;
  }
  auto from = in.wholeNumber(v[0], item(field, 0));
  auto to = in.wholeNumber(v[1], item(field, 1));
  // Checked only after both ends were read, so that two wrong ends are both reported.
  if (!from || !to) return std::nullopt;
  if (*from > *to) {
    in.error(field, "span " + std::to_string(*from) + ".." + std::to_string(*to) + " runs backwards");
    return std::nullopt;
  }
  if (*from < 1 || *to > frames) {
    in.error(field, "span " + std::to_string(*from) + ".." + std::to_string(*to) + " outside " + range);
    return std::nullopt;
  }
  return std::pair{*from, *to};
}

std::vector<Keyframe> readKeys(const ArtJson& v, const std::string& field, const Placement& layer,
                               Reader& in) {
  std::vector<Keyframe> keys;
  if (!v.is_array()) {
    in.error(field, "expected an array of keys, got " + typeOf(v));
    return keys;
  }
  // Frames start at 1, so the first key always comes after this 0.
  int previous = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string at = item(field, i);
    if (!in.object(v[i], at, "a key {\"frame\": ..., ...}")) continue;
    in.onlyFields(v[i], at, kKeyFields, "a key");
    if (auto c = get(v[i], "comment")) in.string(*c, sub(at, "comment"));
    const ArtJson* frame = get(v[i], "frame");
    if (!frame) {
      in.error(sub(at, "frame"), "missing (every key needs its frame)");
      continue;
    }
    auto f = in.wholeNumber(*frame, sub(at, "frame"));
    if (!f) continue;
    if (*f < layer.from || *f > layer.to) {
      in.error(sub(at, "frame"), "frame " + std::to_string(*f) + " outside the layer's frames " +
                                     span(layer.from, layer.to));
      continue;
    }
    // Frames must strictly increase, which leaves the keys sorted and one to a frame. With 1, 5,
    // 5, 8 the second 5 is reported and skipped, and 8 is still accepted.
    if (*f <= previous) {
      in.error(sub(at, "frame"), "frame " + std::to_string(*f) + " does not come after the previous key's frame " +
                                     std::to_string(previous));
      continue;
    }
    // Moved on before the values are read, so a key whose values turn out wrong still counts for
    // the order of those after it.
    previous = *f;
    const Motion m = readMotion(v[i], at, in);
    Keyframe k;
    k.frame = *f;
    k.x = m.x;
    k.y = m.y;
    k.scaleX = m.sx;
    k.scaleY = m.sy;
    k.alpha = m.alpha;
    if (!k.x && !k.y && !k.scaleX && !k.scaleY && !k.alpha) {
      // A key can be empty because its values were wrong, and those were already reported. The
      // extra error is only for a key that names none of them.
      if (!get(v[i], "x") && !get(v[i], "y") && !get(v[i], "scale") && !get(v[i], "sx") &&
          !get(v[i], "sy") && !get(v[i], "alpha"))
        in.error(at, "sets no value (x, y, scale, sx, sy or alpha)");
      continue;
    }
    keys.push_back(k);
  }
  return keys;
}

// A value either stays fixed on the layer or is moved by keys; both at once would silently
// drop the layer's value, since the keys decide every frame of the span.
void checkKeyedValues(const ArtJson& layer, const std::string& field, const std::vector<Keyframe>& keys,
                      Reader& in) {
  // Takes the Keyframe member to look at, so one test serves all five properties. Only keys that
  // were accepted count.
  auto keyed = [&](std::optional<double> Keyframe::*value) {
    return std::any_of(keys.begin(), keys.end(), [&](const Keyframe& k) { return bool(k.*value); });
  };
  auto check = [&](const char* name, bool byKeys) {
    if (get(layer, name) && byKeys)
      in.error(sub(field, name), "set on the layer and moved by its keys; give the first key the start value");
  };
  check("x", keyed(&Keyframe::x));
  check("y", keyed(&Keyframe::y));
  check("alpha", keyed(&Keyframe::alpha));
  // Scale covers both axes, so a key moving either one conflicts with it. In the other direction,
  // sx on the layer conflicts with keys that give scale, since that fills scaleX, but not with
  // keys that give only sy.
  check("scale", keyed(&Keyframe::scaleX) || keyed(&Keyframe::scaleY));
  check("sx", keyed(&Keyframe::scaleX));
  check("sy", keyed(&Keyframe::scaleY));
}

std::optional<Placement> readLayer(const ArtJson& v, const std::string& field, int frames, Reader& in) {
  if (!in.object(v, field, "a layer object")) return std::nullopt;
  const std::size_t before = in.errorCount();

  const bool isInstance = get(v, "symbol") != nullptr;
  const bool isPicture = get(v, "picture") != nullptr;
  const bool isText = get(v, "text") != nullptr;
  const int kinds = int(isInstance) + int(isPicture) + int(isText);
  if (kinds == 0) {
    in.error(field, "a layer needs one of \"symbol\", \"picture\" or \"text\"");
    return std::nullopt;
  }
  if (kinds > 1) {
    in.error(field, "a layer shows one thing: give only one of \"symbol\", \"picture\" and \"text\"");
    return std::nullopt;
  }

  Placement p;
  p.kind = isInstance ? Placement::Kind::Instance : isPicture ? Placement::Kind::Picture : Placement::Kind::Text;
  const auto& own = isInstance ? kInstanceFields : isPicture ? kPictureFields : kTextFields;
  std::vector<std::string> allowed = kCommonLayerFields;
  allowed.insert(allowed.end(), own.begin(), own.end());
  std::vector<std::string> others;
  for (const auto* kind : {&kInstanceFields, &kPictureFields, &kTextFields})
    if (kind != &own) others.insert(others.end(), kind->begin(), kind->end());
  in.onlyFields(v, field, allowed,
                isInstance ? "a symbol layer" : isPicture ? "a picture layer" : "a text layer", others);

  if (auto c = get(v, "comment")) in.string(*c, sub(field, "comment"));
  if (auto name = get(v, "name")) {
    if (auto s = in.string(*name, sub(field, "name"))) {
      if (auto problem = nameProblem(*s); !problem.empty())
        in.error(sub(field, "name"), problem);
      p.name = *s;
    }
  }

  p.from = 1;
  p.to = frames;
  bool spanKnown = true;
  if (auto f = get(v, "frames")) {
    auto s = readSpan(*f, sub(field, "frames"), frames, in);
    spanKnown = s.has_value();
    if (s) {
      p.from = s->first;
      p.to = s->second;
    }
  }

  if (auto c = get(v, "clue")) p.clue = in.boolean(*c, sub(field, "clue")).value_or(false);

  const Motion m = readMotion(v, field, in);
  p.x = m.x.value_or(0);
  p.y = m.y.value_or(0);
  p.scaleX = m.sx.value_or(1);
  p.scaleY = m.sy.value_or(1);
  p.alpha = m.alpha.value_or(1);

  // Keys are checked against the span; a broken span would only add false alarms.
  if (auto k = get(v, "keys"); k && spanKnown) {
    p.keys = readKeys(*k, sub(field, "keys"), p, in);
    checkKeyedValues(v, field, p.keys, in);
  }

  if (isInstance) {
    if (auto s = in.string(*get(v, "symbol"), sub(field, "symbol"))) {
      if (s->empty()) in.error(sub(field, "symbol"), "symbol name is empty");
      p.symbol = *s;
    }
  } else {
    auto size = [&](const char* key) -> double {
      const ArtJson* d = get(v, key);
      if (!d) {
        in.error(sub(field, key), std::string("missing (") + (isPicture ? "pictures" : "text fields") +
                                      " need w and h: the box that takes taps)");
        return 0;
      }
      return in.positive(*d, sub(field, key), kMaxSize).value_or(0);
    };
    const double w = size("w");
    const double h = size("h");
    p.bounds = Rect{0, 0, w, h};
  }

  if (isPicture) {
    if (auto f = in.file(*get(v, "picture"), sub(field, "picture"), {".svg", ".png"}, "an SVG or PNG picture"))
      p.file = *f;
  }

  if (isText) {
    if (auto t = in.string(*get(v, "text"), sub(field, "text"))) p.text = *t;
    p.style.size = kDefaultTextSize;
    if (auto s = get(v, "size")) p.style.size = in.positive(*s, sub(field, "size"), kMaxTextSize).value_or(kDefaultTextSize);
    if (auto c = get(v, "color")) {
      if (auto s = in.string(*c, sub(field, "color"))) {
        if (auto color = parseColor(*s))
          p.style.color = *color;
        else
          in.error(sub(field, "color"), "\"" + *s + "\" is not a colour (#rrggbb, #rgb or #rrggbbaa)");
      }
    }
    if (auto a = get(v, "align")) {
      if (auto s = in.string(*a, sub(field, "align"))) {
        if (*s == "left") p.style.align = TextAlign::Left;
        else if (*s == "center" || *s == "centre") p.style.align = TextAlign::Centre;
        else if (*s == "right") p.style.align = TextAlign::Right;
        else in.error(sub(field, "align"), "\"" + *s + "\" is not left, center or right");
      }
    }
    if (auto b = get(v, "bold")) p.style.bold = in.boolean(*b, sub(field, "bold")).value_or(false);
  }

  if (in.errorCount() != before) return std::nullopt;
  return p;
}

std::vector<FrameLabel> readLabels(const ArtJson& v, int frames, Reader& in) {
  std::vector<FrameLabel> labels;
  if (!in.object(v, "labels", "an object of label: frame")) return labels;
  // Remembers which label took each frame, since a frame may carry only one. The first one read
  // keeps it.
  std::map<int, std::string> onFrame;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string field = sub("labels", it.key());
    if (auto problem = nameProblem(it.key(), true); !problem.empty()) {
      in.error(field, problem);
      continue;
    }
    auto f = in.wholeNumber(it.value(), field);
    if (!f) continue;
    if (*f < 1 || *f > frames) {
      in.error(field, "frame " + std::to_string(*f) + " outside 1.." + std::to_string(frames));
      continue;
    }
    auto [at, fresh] = onFrame.emplace(*f, it.key());
    if (!fresh) {
      // A second label with the same name is the duplicate key already reported.
      if (at->second != it.key())
        in.error(field, "frame " + std::to_string(*f) + " already has label \"" + at->second + "\"");
      continue;
    }
    labels.push_back({it.key(), *f});
  }
  // The object's own order need not follow the frames, so the labels are put in frame order for
  // their users.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
  return labels;
}

std::optional<Rect> readMask(const ArtJson& v, Reader& in) {
  if (!v.is_array() || v.size() != 4) {
    in.error("mask", "expected [x, y, w, h], got " + typeOf(v));
    return std::nullopt;
  }
  double n[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // The limit applies to the absolute value, so a negative width or height passes here and is
    // caught by the size check after the loop. The corner itself may be negative.
    auto d = in.position(v[i], item("mask", i), i < 2 ? kMaxPosition : kMaxSize);
    if (!d) return std::nullopt;
    n[i] = *d;
  }
  if (!(n[2] > 0) || !(n[3] > 0)) {
    in.error("mask", "size " + numberText(n[2]) + " x " + numberText(n[3]) + " is not positive");
    return std::nullopt;
  }
  return Rect{n[0], n[1], n[2], n[3]};
}

// Two instances with one name on one frame would make the name ambiguous for the code.
void dropNameClashes(ParsedSymbol& s, Reader& in) {
  // Goes through the placements in order and compares each with those before it, so of two that
  // clash the earlier layer stays and the later one is removed.
  auto& ps = s.def.placements;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (ps[i].name.empty()) continue;
    for (std::size_t j = 0; j < i; ++j) {
      // Both ends of a span are inclusive. Layers on 1..3 and 4..10 may share a name, while 1..5
      // and 4..10 clash on frames 4..5, which is the range the message gives.
      if (ps[j].name != ps[i].name || ps[j].to < ps[i].from || ps[i].to < ps[j].from) continue;
      in.error(sub(item("layers", std::size_t(s.layerOf[i])), "name"),
               "\"" + ps[i].name + "\" is also the name of layers[" + std::to_string(s.layerOf[j]) +
                   "] on frames " + span(std::max(ps[i].from, ps[j].from), std::min(ps[i].to, ps[j].to)));
      ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(i));
      // layerOf runs parallel to the placements, so both must lose the same entry or later
      // messages would name the wrong layer.
      s.layerOf.erase(s.layerOf.begin() + static_cast<std::ptrdiff_t>(i));
      // The next placement has moved into this position, and stepping back makes the loop look at
      // it. i is at least 1 here because an earlier placement was found, so it cannot wrap around.
      --i;
      break;
    }
  }
}

// Reads one symbol; nothing if it is too broken to add.
std::optional<ParsedSymbol> readSymbol(const std::string& name, const ArtJson& v, const std::string& document,
                                       Reader& in) {
  // Set before the first check, so that even a complaint about the name itself is filed under this
  // symbol.
  in.inSymbol(name);
  if (auto problem = nameProblem(name); !problem.empty()) {
    in.error({}, problem);
    return std::nullopt;
  }
  if (!in.object(v, {}, "a symbol object")) return std::nullopt;
  in.onlyFields(v, {}, kSymbolFields, "a symbol");

  ParsedSymbol s;
  s.def.name = name;
  s.def.document = document;
  if (auto f = get(v, "frames")) {
    auto frames = in.wholeNumber(*f, "frames");
    // The frame count limits labels, spans and keys, so without a usable one the rest of the
    // symbol cannot be checked. Without the field the default of the definition applies.
    if (!frames) return std::nullopt;
    if (*frames < 1 || *frames > kMaxFrames) {
      in.error("frames", std::to_string(*frames) + " is outside 1.." + std::to_string(kMaxFrames));
      return std::nullopt;
    }
    s.def.frames = *frames;
  }
  // A wrong value here is reported and taken as false; the symbol itself is kept.
  if (auto l = get(v, "loop")) s.def.loop = in.boolean(*l, "loop").value_or(false);
  if (auto b = get(v, "button")) s.def.button = in.boolean(*b, "button").value_or(false);
  if (auto m = get(v, "mask")) s.def.mask = readMask(*m, in);
  if (auto c = get(v, "comment")) in.string(*c, "comment");
  if (auto l = get(v, "labels")) s.def.labels = readLabels(*l, s.def.frames, in);
  if (auto l = get(v, "layers")) {
    if (!l->is_array()) {
      in.error("layers", "expected an array of layers, got " + typeOf(*l));
    } else {
      for (std::size_t i = 0; i < l->size(); ++i) {
        if (auto p = readLayer((*l)[i], item("layers", i), s.def.frames, in)) {
          s.def.placements.push_back(std::move(*p));
          // Broken layers leave gaps, so the position in the document is kept beside each
          // placement. If layers[1] of three is broken, the placements are two and layerOf is 0,
          // 2.
          s.layerOf.push_back(static_cast<int>(i));
        }
      }
    }
  }
  dropNameClashes(s, in);
  return s;
}

std::optional<SoundDef> readSound(const std::string& name, const ArtJson& v, const std::string& document,
                                  Reader& in) {
  const std::string field = sub("sounds", name);
  if (name.empty()) {
    in.error(field, "sound name is empty");
    return std::nullopt;
  }
  if (!in.object(v, field, "a sound {\"file\": ..., \"ms\": ...}")) return std::nullopt;
  // Works as for layers: every problem of the sound is reported, then any new error drops it.
  const std::size_t before = in.errorCount();
  in.onlyFields(v, field, kSoundFields, "a sound");
  SoundDef sound;
  sound.name = name;
  sound.document = document;
  if (auto f = get(v, "file")) {
    if (auto file = in.file(*f, sub(field, "file"), {".wav", ".ogg"}, "a WAV or OGG sound")) sound.file = *file;
  } else {
    in.error(sub(field, "file"), "missing");
  }
  if (auto ms = get(v, "ms")) {
    if (auto n = in.wholeNumber(*ms, sub(field, "ms"))) {
      if (*n <= 0) in.error(sub(field, "ms"), std::to_string(*n) + " is not positive");
      sound.lengthMs = *n;
    }
  } else {
    in.error(sub(field, "ms"), "missing (how long one play lasts)");
  }
  if (auto c = get(v, "comment")) in.string(*c, sub(field, "comment"));
  if (in.errorCount() != before) return std::nullopt;
  return sound;
}

}  // namespace

ParsedDocument parseArtDocument(std::string_view text, const std::string& name, const AssetSource& assets,
                                std::vector<ArtError>& errors) {
  ParsedDocument doc;
  doc.name = name;
  auto json = parseArtJson(text, name, errors);
  // Text that is not valid JSON gives a document with its name and nothing else.
  if (!json) return doc;

  // The reader refers to doc.name rather than the parameter, and doc lives until the return.
  Reader in(doc.name, assets, errors);
  if (!in.object(*json, {}, "a document object with \"symbols\" and \"sounds\"")) return doc;
  in.onlyFields(*json, {}, kDocumentFields, "a document");
  if (auto c = get(*json, "comment")) in.string(*c, "comment");

  // Sounds are read while no symbol is set, so their errors carry only the document and the field.
  if (auto sounds = get(*json, "sounds"); sounds && in.object(*sounds, "sounds", "an object of sounds")) {
    for (auto it = sounds->begin(); it != sounds->end(); ++it)
      if (auto s = readSound(it.key(), it.value(), doc.name, in)) doc.sounds.push_back(std::move(*s));
  }

  if (auto symbols = get(*json, "symbols"); symbols && in.object(*symbols, "symbols", "an object of symbols")) {
    for (auto it = symbols->begin(); it != symbols->end(); ++it) {
      // A symbol that lost some layers or labels still counts as read. The names of those given up
      // are kept apart in brokenSymbols, so a user of the result can tell them from names that
      // never appeared.
      if (auto s = readSymbol(it.key(), it.value(), doc.name, in))
        doc.symbols.push_back(std::move(*s));
      else
        doc.brokenSymbols.push_back(it.key());
      // Cleared after each symbol, so that a later error about the document is not filed under the
      // last one read.
      in.inSymbol({});
    }
  }
  return doc;
}

}  // namespace lockroom

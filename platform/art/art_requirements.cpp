/*
 * Records what the program needs from its art (symbols, child clips, labels, frame counts, sounds)
 * and compares that with a loaded library. Declaring calls grow a tree of ClipRequirement nodes
 * with one root per symbol name, and repeating a declaration returns to the node already there. A
 * check walks that tree beside the library's symbols, going from a child's placement to the symbol
 * it shows, and gathers problems under paths like those used to declare. A malformed path throws
 * while it is declared, whereas a bad child name is kept and reported by the check. checkArt()
 * runs the whole sequence: load, requirements, then pictures.
 */
#include "platform/art/art_requirements.h"

#include "platform/runtime/printable.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/art/art_loader.h"
#include "platform/art/art_names.h"
#include "platform/runtime/parse_number.h"

namespace lockroom {

namespace {

// Text made only of digits is a frame and anything else is a label: "12" gives frame 12, "a5" and
// "-3" give labels. Digits that parseWhole cannot turn into an int throw instead of becoming a
// label.
ArtPlace placeFrom(std::string_view text) {
  ArtPlace place;
  if (text.empty()) return place;
  // The cast matters because isdigit is undefined for a negative char, which a non-ASCII byte can
  // be.
  if (std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    const auto frame = parseWhole<int>(text);
    if (!frame) throw std::invalid_argument("art place \"" + std::string(text) + "\": no such frame number");
    place.frame = *frame;
  } else
    place.label = std::string(text);
  return place;
}

// One step of a path. The place belongs to this clip's own timeline, so it says where the next
// step's child is found, not where this one sits.
struct Segment {
  std::string name;
  ArtPlace place;
};

// "m3@a5/x" gives {m3, a5} and {x, anywhere}. There is at least one segment even for an empty
// path, so callers may take front(). Empty names pass through here and are judged by the callers;
// an '@' with nothing after it throws.
std::vector<Segment> splitPath(std::string_view path) {
  std::vector<Segment> segments;
  while (true) {
    const auto slash = path.find('/');
    const auto part = path.substr(0, slash);
    const auto at = part.find('@');
    Segment s{std::string(part.substr(0, at)), {}};
    if (at != std::string_view::npos) {
      s.place = placeFrom(part.substr(at + 1));
      if (s.place.anywhere()) throw std::invalid_argument("art path \"" + std::string(path) + "\": empty place after '@'");
    }
    segments.push_back(std::move(s));
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return segments;
}

// Used for a place at the end of a path, where no child follows to stand on it: "Main@a5" asks for
// the label a5 on Main, and "Main@5" for at least 5 frames.
void requirePlace(ClipRequirement& clip, const ArtPlace& place) {
  if (!place.label.empty()) clip.label(place.label);
  if (place.frame) clip.frames(*place.frame);
}

// "frame 2", "frames 2..4 and 7".
std::string spans(const std::vector<std::pair<int, int>>& list) {
  const bool one = list.size() == 1 && list[0].first == list[0].second;
  std::string out = one ? "frame " : "frames ";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += i + 1 == list.size() ? " and " : ", ";
    out += std::to_string(list[i].first);
    if (list[i].second != list[i].first) out += ".." + std::to_string(list[i].second);
  }
  return out;
}

const char* kindName(Placement::Kind kind) {
  switch (kind) {
    case Placement::Kind::Instance: return "a clip";
    case Placement::Kind::Picture: return "a picture";
    case Placement::Kind::Text: return "a text field";
  }
  return "?";
}

}  // namespace

// The frame takes precedence over the label. A place with neither gives empty text, so callers
// test anywhere() before they write an '@'.
std::string ArtPlace::text() const { return frame ? std::to_string(*frame) : label; }

// --- declaring ---

ClipRequirement::ClipRequirement(std::string name, ArtPlace place) : name_(std::move(name)), place_(std::move(place)) {}

// Naming a label again changes nothing, so a frame set earlier by the other overload stays.
ClipRequirement& ClipRequirement::label(std::string_view name) {
  const bool known = std::any_of(labels_.begin(), labels_.end(), [&](const Label& l) { return l.name == name; });
  if (!known) labels_.push_back({std::string(name), std::nullopt});
  return *this;
}

// The latest frame wins: label("a1") followed by label("a1", 5) leaves one entry that expects
// frame 5.
ClipRequirement& ClipRequirement::label(std::string_view name, int frame) {
  for (auto& l : labels_)
    if (l.name == name) {
      l.frame = frame;
      return *this;
    }
  labels_.push_back({std::string(name), frame});
  return *this;
}

ClipRequirement& ClipRequirement::labels(std::initializer_list<std::string_view> names) {
  for (auto n : names) label(n);
  return *this;
}

// Demands combine by maximum, so a later, smaller number does not weaken an earlier one: frames(5)
// then frames(3) still asks for 5.
ClipRequirement& ClipRequirement::frames(int atLeast) {
  minFrames_ = std::max(minFrames_, atLeast);
  return *this;
}

ClipRequirement& ClipRequirement::textField() {
  text_ = true;
  return *this;
}

// Name and place together identify a child, so the same name on two labels makes two nodes, each
// with its own demands. Nodes are held by unique_ptr so that references handed out earlier stay
// valid when the vector grows.
ClipRequirement& ClipRequirement::childAt(ArtPlace place, std::string_view name) {
  if (name.empty() || name.find_first_of("/@") != std::string_view::npos) {
    declarationProblem("bad child name \"" + std::string(name) +
                       "\" (a child's name is one instance name, without '/' or '@')");
    // The caller still needs a node to chain calls on. This one is kept apart from children_,
    // which is what the check walks, so only the problem recorded on the parent is reported.
    refused_.push_back(std::make_unique<ClipRequirement>(std::string(name), std::move(place)));
    return *refused_.back();
  }
  for (auto& c : children_)
    if (c->name_ == name && c->place_ == place) return *c;
  children_.push_back(std::make_unique<ClipRequirement>(std::string(name), std::move(place)));
  return *children_.back();
}

ClipRequirement& ClipRequirement::child(std::string_view name) { return childAt({}, name); }

ClipRequirement& ClipRequirement::childOn(std::string_view label, std::string_view name) {
  return childAt(ArtPlace{std::string(label), std::nullopt}, name);
}

ClipRequirement& ClipRequirement::childOn(int frame, std::string_view name) {
  return childAt(ArtPlace{{}, frame}, name);
}

// Returns this clip, unlike child(), which returns the child; calls chained after it go on
// describing the parent.
ClipRequirement& ClipRequirement::children(std::initializer_list<std::string_view> names) {
  for (auto n : names) child(n);
  return *this;
}

ClipRequirement& ClipRequirement::childrenOn(std::string_view label, std::initializer_list<std::string_view> names) {
  for (auto n : names) childOn(label, n);
  return *this;
}

ClipRequirement& ClipRequirement::childrenOn(int frame, std::initializer_list<std::string_view> names) {
  for (auto n : names) childOn(frame, n);
  return *this;
}

// Walks down from this clip, creating children as needed, and returns the last one. Each segment's
// place is held back for the next child: "m3@a5/x@2" declares m3 anywhere, x inside m3 on label
// a5, and at least 2 frames for x. A path of just "@a5" puts its demand on this clip itself.
ClipRequirement& ClipRequirement::at(std::string_view path) {
  ClipRequirement* here = this;
  ArtPlace pending;
  const auto segments = splitPath(path);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& s = segments[i];
    if (s.name.empty()) {
      // "@a5/m3": the first child's place on this clip.
      if (i != 0 || s.place.anywhere()) throw std::invalid_argument("art path \"" + std::string(path) + "\": empty name");
      pending = s.place;
      continue;
    }
    here = &here->childAt(pending, s.name);
    pending = s.place;
  }
  requirePlace(*here, pending);
  return *here;
}

ClipRequirement& ClipRequirement::ownedBy(std::string owner) {
  owner_ = std::move(owner);
  return *this;
}

ClipRequirement& ClipRequirement::declarationProblem(std::string message) {
  declarationProblems_.push_back(std::move(message));
  return *this;
}

// The first segment names a library symbol, not an instance, so it is looked up among the roots
// and the rest goes to at(). A place on the symbol is put back in front of the rest:
// "Main@a1/mainloadmc" becomes "@a1/mainloadmc" on the root Main.
ClipRequirement& ArtRequirements::clip(std::string_view path) {
  const auto slash = path.find('/');
  const auto first = splitPath(path.substr(0, slash)).front();
  if (first.name.empty()) throw std::invalid_argument("art path \"" + std::string(path) + "\" names no symbol");
  ClipRequirement* root = nullptr;
  for (auto& r : roots_)
    if (r->name() == first.name) root = r.get();
  if (!root) {
    roots_.push_back(std::make_unique<ClipRequirement>(first.name));
    root = roots_.back().get();
  }
  if (slash == std::string_view::npos) {
    requirePlace(*root, first.place);
    return *root;
  }
  std::string rest;
  if (!first.place.anywhere()) rest.append("@").append(first.place.text()).append("/");
  rest.append(path.substr(slash + 1));
  return root->at(rest);
}

ArtRequirements& ArtRequirements::sound(std::string_view name) {
  if (std::find(sounds_.begin(), sounds_.end(), name) == sounds_.end()) sounds_.emplace_back(name);
  return *this;
}

ArtRequirements& ArtRequirements::require(std::initializer_list<ArtNeed> table) {
  for (const auto& row : table) {
    auto& c = clip(row.path);
    for (const auto& l : row.labels) c.label(l);
  }
  return *this;
}

// --- checking ---

class RequirementCheck {
 public:
  explicit RequirementCheck(const ClipLibrary& library) : library_(library) {}

  // Declaration problems come first, before the lookup, so they are reported even when the symbol
  // is missing and the rest of the check is skipped.
  void root(const ClipRequirement& need) {
    const Owned owned(owners_, need.owner_);
    declared(need, need.name_);
    const SymbolDef* def = library_.symbol(need.name_);
    if (!def) {
      std::vector<std::string> names;
      for (const auto& [n, d] : library_.symbols()) names.push_back(n);
      problem(need.name_, "missing symbol" + didYouMean(need.name_, names));
      return;
    }
    symbol(need, *def, need.name_);
  }

  void sound(const std::string& name) {
    if (!library_.sound(name)) problem(name, "missing sound");
  }

  // Moves the collected problems out, so it is to be called once, after the last root() and
  // sound().
  std::vector<ArtProblem> take() { return std::move(problems_); }

  // The faults of the declarations at and below `need`, which no art can mend: reported even
  // where the art lacks the clip they concern.
  void declared(const ClipRequirement& need, const std::string& path) {
    for (const std::string& message : need.declarationProblems_) problem(path, message);
    for (const auto& c : need.children_) {
      const Owned owned(owners_, c->owner_);
      std::string childPath = path;
      if (!c->place_.anywhere()) childPath.append("@").append(c->place_.text());
      declared(*c, childPath.append("/").append(c->name_));
    }
  }

 private:
  // The innermost owner is named. Repeats are dropped by their full text, since two children on
  // the same missing label, or several placements of one clip, lead to the same finding; with
  // different owners the texts differ and both stay.
  void problem(const std::string& path, std::string message) {
    if (!owners_.empty()) message += " (declared by " + owners_.back() + ")";
    ArtProblem p{path, std::move(message)};
    if (seen_.insert(p.describe()).second) problems_.push_back(std::move(p));
  }

  // Problems found while `need` is checked name its owner, if it has one.
  struct Owned {
    // An empty owner pushes nothing, so a clip without one reports under the nearest owner above
    // it. The guard has to be a named variable, because an unnamed temporary would pop the owner
    // again at once.
    Owned(std::vector<std::string>& owners, const std::string& owner) : owners_(owners), pushed_(!owner.empty()) {
      if (pushed_) owners_.push_back(owner);
    }
    ~Owned() {
      if (pushed_) owners_.pop_back();
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    std::vector<std::string>& owners_;
    bool pushed_;
  };

  // `need` against the symbol `def` that the clip at `path` shows.
  void symbol(const ClipRequirement& need, const SymbolDef& def, const std::string& path) {
    if (need.minFrames_ > def.frames)
      problem(path, "has " + std::to_string(def.frames) + " frames, expected at least " +
                        std::to_string(need.minFrames_));
    for (const auto& l : need.labels_) {
      auto it = std::find_if(def.labels.begin(), def.labels.end(),
                             [&](const FrameLabel& f) { return f.name == l.name; });
      if (it == def.labels.end())
        problem(path, "missing label \"" + l.name + "\"");
      else if (l.frame && it->frame != *l.frame)
        problem(path, "label \"" + l.name + "\" is on frame " + std::to_string(it->frame) + ", expected on frame " +
                          std::to_string(*l.frame));
    }
    // The recursion through child() goes one level down the requirement tree each time, so its
    // depth is set by the declarations and not by how deeply the art nests.
    for (const auto& c : need.children_) child(*c, def, path);
  }

  // Narrows down in steps: the place becomes a frame number of the parent, then placements are
  // picked by name, then by that frame. Each step that fails reports its own problem and returns,
  // so one cause does not set off messages about everything below it.
  void child(const ClipRequirement& need, const SymbolDef& parent, const std::string& parentPath) {
    const Owned owned(owners_, need.owner_);
    const ArtPlace& place = need.place_;
    std::string path = parentPath;
    if (!place.anywhere()) path.append("@").append(place.text());
    path.append("/").append(need.name_);

    std::optional<int> frame = place.frame;
    if (!place.label.empty()) {
      auto it = std::find_if(parent.labels.begin(), parent.labels.end(),
                             [&](const FrameLabel& f) { return f.name == place.label; });
      if (it == parent.labels.end()) {
        problem(parentPath, "missing label \"" + place.label + "\"");
        return;
      }
      // From here a label is treated like a frame number: if "a1" is on frame 4, a placement
      // spanning 3..6 matches and one spanning 5..9 does not.
      frame = it->frame;
    }
    if (frame && (*frame < 1 || *frame > parent.frames)) {
      problem(parentPath, "has no frame " + std::to_string(*frame) + " (it has " + std::to_string(parent.frames) +
                              ")");
      return;
    }

    std::vector<const Placement*> named;
    for (const auto& p : parent.placements)
      if (p.name == need.name_) named.push_back(&p);
    if (named.empty()) {
      std::vector<std::string> names;
      for (const auto& p : parent.placements)
        if (!p.name.empty()) names.push_back(p.name);
      problem(path, "missing (symbol \"" + parent.name + "\" has no child \"" + need.name_ + "\"" +
                        didYouMean(need.name_, names) + ")");
      return;
    }

    std::vector<const Placement*> matching;
    // Without a frame every placement of that name matches, so an empty result implies that frame
    // has a value, which the message below relies on.
    for (const auto* p : named)
      if (!frame || (p->from <= *frame && *frame <= p->to)) matching.push_back(p);
    if (matching.empty()) {
      std::vector<std::pair<int, int>> on;
      for (const auto* p : named) on.emplace_back(p->from, p->to);
      std::sort(on.begin(), on.end());
      const std::string where = place.label.empty() ? "" : " (label \"" + place.label + "\")";
      problem(path, "misplaced: in symbol \"" + parent.name + "\" it is on " + spans(on) + ", not on frame " +
                        std::to_string(*frame) + where);
      return;
    }

    // Labels, a frame count or children can only be met by a placed symbol. With none of these,
    // and no text field asked for, a picture or text of the right name is enough.
    const bool needsClip = !need.labels_.empty() || need.minFrames_ > 0 || !need.children_.empty();
    std::set<std::string> checked;
    for (const auto* p : matching) {
      if (need.text_ && p->kind != Placement::Kind::Text) {
        problem(path, std::string("is ") + kindName(p->kind) + ", expected a text field");
        continue;
      }
      if (needsClip && p->kind != Placement::Kind::Instance) {
        problem(path, std::string("is ") + kindName(p->kind) + ", expected a clip");
        continue;
      }
      // Several placements may show the same symbol, which is then checked once; placements
      // showing different symbols must each meet the requirement.
      if (p->kind != Placement::Kind::Instance || !checked.insert(p->symbol).second) continue;
      // An unknown symbol is the loader's error; it has nothing more to check.
      if (const SymbolDef* def = library_.symbol(p->symbol)) symbol(need, *def, path);
    }
  }

  const ClipLibrary& library_;
  std::vector<ArtProblem> problems_;
  std::set<std::string> seen_;
  std::vector<std::string> owners_;
};

std::vector<ArtProblem> ArtRequirements::check(const ClipLibrary& library) const {
  RequirementCheck check(library);
  for (const auto& r : roots_) check.root(*r);
  for (const auto& s : sounds_) check.sound(s);
  return check.take();
}

namespace {

// Who places each picture: `symbol "Key" (level1.json)`, once a symbol.
std::map<std::string, std::vector<std::string>> pictureUsers(const ClipLibrary& library) {
  // The map is ordered by file name, which gives pictureProblems() its order and has it read a
  // picture once however many symbols place it.
  std::map<std::string, std::vector<std::string>> users;
  for (const auto& [name, def] : library.symbols())
    for (const Placement& p : def.placements) {
      if (p.kind != Placement::Kind::Picture || p.file.empty()) continue;
      const std::string who = "symbol \"" + name + "\" (" + def.document + ")";
      auto& of = users[p.file];
      if (std::find(of.begin(), of.end(), who) == of.end()) of.push_back(who);
    }
  return users;
}

// Keeps the message short for widely used pictures: five users give the first three and then "and
// 2 more".
std::string usersText(const std::vector<std::string>& users) {
  constexpr std::size_t kNamed = 3;
  std::string text;
  for (std::size_t i = 0; i < users.size() && i < kNamed; ++i) text += (i ? ", " : "") + users[i];
  if (users.size() > kNamed) text += " and " + std::to_string(users.size() - kNamed) + " more";
  return text;
}

// Reads and checks every picture; the problems in the order of the pictures' names.
std::vector<std::string> pictureProblems(const AssetSource& assets, const ClipLibrary& library,
                                         const PictureCheck& check) {
  std::vector<std::string> problems;
  for (const auto& [file, who] : pictureUsers(library)) {
    const AssetBytes bytes = assets.read(file);
    // A picture that cannot be read reports the read error in place of the check's answer; an
    // empty string from the check means no problem.
    const std::string problem = bytes.ok() ? check(file, bytes.bytes) : bytes.error;
    if (!problem.empty()) problems.push_back("picture \"" + file + "\", used by " + usersText(who) + ": " + problem);
  }
  return problems;
}

}  // namespace

// Load errors do not stop the later checks, so one run reports as much as it can. The result is
// true only if loading, requirements and pictures all gave nothing to report; with an empty
// `pictures` function the picture step is skipped and counts as passed.
bool checkArt(const OpenedAssets& assets, const ArtRequirements& requirements, std::ostream& report,
              const PictureCheck& pictures) {
  ClipLibrary library;
  const auto errors = loadArt(assets, library);
  for (const auto& e : errors) report << printable(e.describe()) << '\n';
  if (!assets.source) return false;  // nothing was read: every requirement would be missing too
  const auto problems = requirements.check(library);
  for (const auto& p : problems) report << printable(p.describe()) << '\n';
  const auto broken = pictures ? pictureProblems(*assets.source, library, pictures) : std::vector<std::string>();
  for (const auto& b : broken) report << printable(b) << '\n';
  return errors.empty() && problems.empty() && broken.empty();
}

}  // namespace lockroom

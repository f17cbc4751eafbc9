/*
 * Turns a level's progress into stored keys and back, driven by a table of rows that the
 * constructor builds from the level's sizes. Each row carries its bounds and a pair of functions
 * that read and assign one part of LevelTables as a flat list of numbers. Writing passes that list
 * through encode; reading starts from reset tables, passes each stored value through decode,
 * assigns it, and compares keys with each other only at the end. The first value that does not fit
 * ends the read, so a caller gets a whole record or none.
 */
#include "level/save_record.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <utility>

namespace lockroom {
namespace {

// Far beyond the children of any scene container; a stacking index is never negative.
constexpr int kMostStackIndex = 999;

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// A stored value as a report may show it: short, on one line.
std::string shown(const StoreValue& value) {
  std::string text = value.dump();
  // A text of 41 characters becomes 37 and three dots, 40 in all.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// The pointer to member lets one row both read and write its field. Passing no reset value leaves
// `key.reset` empty, and SaveRecord::reset then passes the field over.
RecordKey number(std::string name, int LevelTables::*field, int min, int max, std::optional<int> reset) {
  RecordKey key;
  key.name = std::move(name);
  key.shape = KeyShape::Number;
  key.min = min;
  key.max = max;
  if (reset) key.reset = std::vector<int>{*reset};
  key.entries = [field](const LevelTables& t) { return std::vector<int>{t.*field}; };
  key.assign = [field](LevelTables& t, const std::vector<int>& e) { t.*field = e.at(0); };
  return key;
}

// A key over a vector of LevelTables; `of` is a generic accessor, so that one lambda serves
// reading (const) and writing. Tables and rows keep element 0 as the placeholder.
template <class Of>
RecordKey vectorKey(std::string name, KeyShape shape, int size, int min, int max,
                    std::vector<int> reset, Of of) {
  RecordKey key;
  key.name = std::move(name);
  key.shape = shape;
  key.size = size;
  key.min = min;
  key.max = max;
  key.reset = std::move(reset);
  const bool oneBased = shape != KeyShape::List;
  key.entries = [of, oneBased](const LevelTables& t) {
    const std::vector<int>& v = of(t);
    if (!oneBased) return v;
    // An empty vector has no placeholder to skip, and stepping past its beginning would be
    // undefined.
    return v.empty() ? std::vector<int>{} : std::vector<int>(v.begin() + 1, v.end());
  };
  key.assign = [of, oneBased](LevelTables& t, const std::vector<int>& e) {
    std::vector<int>& v = of(t);
    v.clear();
    // Puts the placeholder back that `entries` left out, so that the number of item or flag n
    // lands at [n] again.
    if (oneBased) v.push_back(0);
    v.insert(v.end(), e.begin(), e.end());
  };
  return key;
}

std::optional<int> wholeNumber(const StoreValue& value, int min, int max, std::string& problem) {
  const auto outside = [&] {
    problem = shown(value) + " is outside " + std::to_string(min) + ".." + std::to_string(max);
    return std::nullopt;
  };
  if (!value.is_number()) {
    problem = shown(value) + " is not a number";
    return std::nullopt;
  }
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    // Compared in 64 bits before the cast, since a value such as 4294967297 could otherwise shrink
    // to 1 and pass. The test of `min > 0` keeps a negative lower bound from turning into a huge
    // unsigned one.
    if (n > static_cast<std::uint64_t>(max) || (min > 0 && n < static_cast<std::uint64_t>(min))) return outside();
    return static_cast<int>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < min || n > max) return outside();
    return static_cast<int>(n);
  }
  const double d = value.get<double>();
  // A number stored with a fraction part is taken if it is whole: 3.0 reads as 3, while 3.5 and
  // infinity are refused.
  if (!std::isfinite(d) || d != std::floor(d)) {
    problem = shown(value) + " is not a whole number";
    return std::nullopt;
  }
  // The range is checked before the cast, because converting a double that does not fit an int is
  // undefined.
  if (d < min || d > max) return outside();
  return static_cast<int>(d);
}

bool placeholder(const StoreValue& value) { return value.is_null(); }

// Far beyond any version this game will have; a record claiming more is damaged.
constexpr int kMostVersion = 1000000;

}  // namespace

// Both the bare COMPLETE_ARR and any longer name that starts with it count, so COMPLETE_ARR12
// needs no entry of its own.
bool firstVersionKey(std::string_view name) {
  return std::any_of(kFirstVersionKeys.begin(), kFirstVersionKeys.end(), [&](std::string_view first) {
    // COMPLETE_ARR<s>, one per scene
    return name == first || (first == "COMPLETE_ARR" && name.substr(0, first.size()) == first &&
                             name.size() > first.size());
  });
}

SaveRecord& SaveRecord::add(RecordKey key) {
  assert((key.whenMissing || firstVersionKey(key.name)) &&
         "a key added after the first version of the record states what its absence means");
  keys_.push_back(std::move(key));
  return *this;
}

// The level is kept by reference and asked again in reset and disagreement, so it must outlive the
// record. The order of the rows is the order of writing and of checking, and so decides which
// problem is reported first.
SaveRecord::SaveRecord(const LevelConfig& level) : level_(level) {
  const int scenes = level.sceneCount();
  const int total = level.GAME_Total;
  int mostZoomViews = 0;
  // A row's bounds cannot depend on another key, so GME_TOPCOUNT is bounded by the scene with the
  // most views. With 2, 5 and 3 views the bound is 5; view 4 open in scene 3 passes here and is
  // refused by disagreement.
  for (int s = 1; s <= scenes; ++s) mostZoomViews = std::max(mostZoomViews, level.zoomCount(s));
  const auto zeros = [](int n) { return std::vector<int>(static_cast<std::size_t>(n), 0); };
  using S = KeyShape;

  // name, field, bounds, reset value (none: TIMECNT and Score are set by each caller of a reset)
  add(number("CFRAME", &LevelTables::CFRAME, 1, scenes, 1));
  add(number("GME_TOPCOUNT", &LevelTables::GME_TOPCOUNT, 0, mostZoomViews, 0));
  add(number("GME_ID", &LevelTables::GME_ID, 0, kMostStackIndex, 0));
  add(vectorKey("GAME_Arr", S::List, total, 1, total, {},
                            [](auto& t) -> auto& { return t.GAME_Arr; }));
  for (int s = 1; s <= scenes; ++s) {
    // The level's start states count scenes from 0 and the record's rows from 1, hence s - 1 for
    // the reset value and s in the accessor. The accessor throws if COMPLETE_ARR has no row s yet,
    // so reset sizes the table first.
    add(vectorKey("COMPLETE_ARR" + std::to_string(s), S::Table, level.zoomCount(s), 0, 1,
                              level.completeAtStart[static_cast<std::size_t>(s - 1)],
                              [s](auto& t) -> auto& { return t.COMPLETE_ARR.at(static_cast<std::size_t>(s)); }));
  }
  add(vectorKey("OBJECTTAKE_ARR", S::Rows, total, 0, 1, zeros(total),
                            [](auto& t) -> auto& { return t.OBJECTTAKE_ARR; }));
  add(vectorKey("HIT_ARR", S::Table, level.flagCount, 0, 1, zeros(level.flagCount),
                            [](auto& t) -> auto& { return t.HIT_ARR; }));
  add(number("TIMECNT", &LevelTables::TIMECNT, 1, kCountdownSeconds, std::nullopt));
  add(number("Score", &LevelTables::Score, 0, kMostScore, std::nullopt));
  // These rows exist only for a level that uses them, so the record of another level is not
  // refused for lacking them.
  if (level.sharedItemUse) {
    add(vectorKey("MHitArr", S::Table, 2, 0, 1, zeros(2),
                              [](auto& t) -> auto& { return t.MHitArr; }));
    add(number("Folwercount", &LevelTables::Folwercount, 0, 2, 0));
  }
}

// The result points into `keys_`, so a later add may leave it dangling.
const RecordKey* SaveRecord::key(std::string_view name) const {
  for (const RecordKey& k : keys_)
    if (k.name == name) return &k;
  return nullptr;
}

void SaveRecord::reset(LevelTables& tables) const {
  // One row more than there are scenes: three scenes give rows 0 to 3, with row 0 left empty.
  tables.COMPLETE_ARR.assign(static_cast<std::size_t>(level_.sceneCount() + 1), {});
  for (const RecordKey& k : keys_)
    if (k.reset) k.assign(tables, *k.reset);
}

void SaveRecord::write(const LevelTables& tables, LocalStore& store) const {
  // Numbers are stored as they stand; the bounds of a row are applied only when it is read back.
  for (const RecordKey& k : keys_) store.set(k.name, encode(k, k.entries(tables)));
  store.set(kVersionKey, kSaveVersion);
  store.flush();  // the game goes on whether or not the device took it
}

std::optional<LevelTables> SaveRecord::read(const LocalStore& store, std::string& problem) const {
  LevelTables tables;
  // Gives COMPLETE_ARR its rows before any key is assigned; without them the scene accessors would
  // throw.
  reset(tables);
  // A later version's record is read for what this one knows; its version only has to be one.
  if (const std::optional<StoreValue> version = store.get(kVersionKey)) {
    std::string why;
    // Any whole number from 1 up passes, so a record of version 7 is still read, while 0 or the
    // text "1" ends the read.
    if (!wholeNumber(*version, 1, kMostVersion, why)) {
      problem = "key " + inQuotes(kVersionKey) + ": " + why;
      return std::nullopt;
    }
  }
  for (const RecordKey& k : keys_) {
    const std::optional<StoreValue> value = store.get(k.name);
    if (!value && k.whenMissing) {
      k.assign(tables, *k.whenMissing);
      continue;
    }
    if (!value) {
      problem = "key " + inQuotes(k.name) + " is missing";
      return std::nullopt;
    }
    std::string why;
    const auto entries = decode(k, *value, why);
    if (!entries) {
      problem = "key " + inQuotes(k.name) + ": " + why;
      return std::nullopt;
    }
    k.assign(tables, *entries);
  }
  // Runs after the loop because it needs several keys in place, each already within its own
  // bounds.
  if (auto why = disagreement(tables)) {
    problem = *why;
    return std::nullopt;
  }
  return tables;
}

StoreValue SaveRecord::encode(const RecordKey& key, const std::vector<int>& entries) {
  if (key.shape == KeyShape::Number) return entries.empty() ? StoreValue(0) : StoreValue(entries.front());
  StoreValue list = StoreValue::array();
  // The numbers 1 and 0 become [null, 1, 0] as a table and [null, [null, 1], [null, 0]] as rows; a
  // list of 4 and 2 stays [4, 2].
  if (key.shape != KeyShape::List) list.push_back(nullptr);
  for (int n : entries) {
    if (key.shape == KeyShape::Rows)
      list.push_back(StoreValue::array({nullptr, n}));
    else
      list.push_back(n);
  }
  return list;
}

std::optional<std::vector<int>> SaveRecord::decode(const RecordKey& key, const StoreValue& value,
                                                   std::string& problem) {
  if (key.shape == KeyShape::Number) {
    auto n = wholeNumber(value, key.min, key.max, problem);
    if (!n) return std::nullopt;
    return std::vector<int>{*n};
  }
  if (!value.is_array()) {
    problem = shown(value) + " is not a list";
    return std::nullopt;
  }
  const std::size_t length = value.size();
  const std::size_t size = static_cast<std::size_t>(key.size);
  const bool oneBased = key.shape != KeyShape::List;
  // Tables and rows must have exactly one element more than their size, so size 5 asks for 6. A
  // list may be shorter, down to empty.
  if (oneBased ? length != size + 1 : length > size) {
    problem = "a list of " + std::to_string(length) + " elements, not " +
              (oneBased ? std::to_string(size + 1) : "at most " + std::to_string(size));
    return std::nullopt;
  }
  if (oneBased && !placeholder(value[0])) {
    problem = "element 0 is " + shown(value[0]) + ", not the empty placeholder null";
    return std::nullopt;
  }
  std::vector<int> entries;
  std::set<int> seen;
  for (std::size_t i = oneBased ? 1 : 0; i < length; ++i) {
    const StoreValue* element = &value[i];
    if (key.shape == KeyShape::Rows) {
      if (!element->is_array() || element->size() != 2 || !placeholder((*element)[0])) {
        problem = "row " + std::to_string(i) + " is " + shown(*element) + ", not [null, mark]";
        return std::nullopt;
      }
      // From here a row is checked like a plain table entry, by its number alone.
      element = &(*element)[1];
    }
    std::string why;
    const auto n = wholeNumber(*element, key.min, key.max, why);
    if (!n) {
      problem = "element " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    // The same number may recur in a table of marks, but in a list it names an item, which can be
    // there once.
    if (key.shape == KeyShape::List && !seen.insert(*n).second) {
      problem = std::to_string(*n) + " is listed twice";
      return std::nullopt;
    }
    entries.push_back(*n);
  }
  return entries;
}

std::optional<std::string> SaveRecord::disagreement(const LevelTables& t) const {
  // CFRAME has passed its bounds by now, so this is the view count of a scene the level has.
  const int zoomViews = level_.zoomCount(t.CFRAME);
  if (t.GME_TOPCOUNT > zoomViews) {
    return "key \"GME_TOPCOUNT\": zoom view " + std::to_string(t.GME_TOPCOUNT) + " is open, but scene " +
           std::to_string(t.CFRAME) + " has " + std::to_string(zoomViews);
  }
  for (int item : t.GAME_Arr) {
    // The lookup stays in range because decode held the item to 1..GAME_Total and the marks to
    // that same size. The reverse is not asked: an item marked as taken may be absent from the
    // panel.
    if (t.OBJECTTAKE_ARR.at(static_cast<std::size_t>(item)) != 1) {
      return "key \"GAME_Arr\": item " + std::to_string(item) +
             " is in the panel but not taken in OBJECTTAKE_ARR";
    }
  }
  return std::nullopt;
}

}  // namespace lockroom

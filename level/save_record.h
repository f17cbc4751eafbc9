#pragma once

// The level save record, described once: a table of its keys, each with the shape of its value,
// its size for the level, the bounds of its numbers and its reset value. Saving, loading,
// resetting and checking what is read back all walk that table, so they cannot drift apart;
// adding a key is one row in save_record.cpp.
//
// A record carries the version of its format (kVersionKey); one without it is of the first
// version. Reading takes what this version knows and passes over keys it does not know, so that
// a record written by a later game still continues. A key added after the first version says
// what its absence means (RecordKey::whenMissing), so that a record written before it continues
// too; only the first version's keys may make a record without them no record.

#include <cstdint>
#include <functional>
#include <limits>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_config.h"
#include "platform/store/local_store.h"

namespace lockroom {

inline constexpr int kCountdownSeconds = 480;  // TIMECNT at a new game and after each round
inline constexpr int kScorePerSecond = 7;
// A score of 32 bits stops at its largest value rather than wrapping round.
inline constexpr int kMostScore = std::numeric_limits<std::int32_t>::max();

// The format of the records this game writes, under its own key beside the level's.
inline constexpr int kSaveVersion = 1;
inline constexpr std::string_view kVersionKey = "SAVE_VERSION";
// The keys of the first version (COMPLETE_ARR<s> for every scene): a record that lacks one is no
// record. Every key added later states what its absence means.
inline constexpr std::array<std::string_view, 11> kFirstVersionKeys{
    "CFRAME",  "GME_TOPCOUNT", "GME_ID", "GAME_Arr", "COMPLETE_ARR", "OBJECTTAKE_ARR",
    "HIT_ARR", "TIMECNT",      "Score",  "MHitArr",  "Folwercount"};
// Whether `name` is one of the first version's keys.
bool firstVersionKey(std::string_view name);

// The fields of a level object that its save record holds, named as their keys. Tables are
// one-based as the game's design has them: element 0 is an unused placeholder.
struct LevelTables {
  int CFRAME = 1;        // the scene shown
  int GME_TOPCOUNT = 0;  // the zoom view open in that scene, 0 for none
  int GME_ID = 0;        // stacking index the open zoom view goes back to
  std::vector<int> GAME_Arr;                   // items in the panel, newest first, from element 0
  std::vector<std::vector<int>> COMPLETE_ARR;  // COMPLETE_ARR[s][k]: zoom status of view k of scene s
  std::vector<int> OBJECTTAKE_ARR;             // taken mark of item n at [n]
  std::vector<int> HIT_ARR;                    // flag f at [f]
  int TIMECNT = kCountdownSeconds;
  int Score = 0;
  std::vector<int> MHitArr;  // [1], [2]: the placement target's items placed (level 1 only)
  int Folwercount = 0;       // items placed since the placement target last completed (level 1)

  bool operator==(const LevelTables&) const = default;
};

// How a key's value is laid out in the store.
enum class KeyShape {
  Number,  // n
  Table,   // [null, v1, ..., vN]: a one-based table of N numbers
  Rows,    // [null, [null, v1], ..., [null, vN]]: N one-based rows, each holding its number at 1
  List,    // [v0, ..., vk-1], k <= N, no number twice: a plain list from element 0
};

struct RecordKey {
  std::string name;
  KeyShape shape = KeyShape::Number;
  int size = 1;  // N above; 1 for a number
  int min = 0;   // bounds of every number of the value
  int max = 0;
  // The numbers after a reset, in the order of `entries`; none: the caller of the reset decides.
  std::optional<std::vector<int>> reset;
  // The numbers a record without this key holds (one written before the key was added); none:
  // such a record is no record, which only the first version's keys may say.
  std::optional<std::vector<int>> whenMissing;
  // The key's numbers as a flat list (a number alone, a table's v1..vN, a list's entries).
  std::function<std::vector<int>(const LevelTables&)> entries;
  std::function<void(LevelTables&, const std::vector<int>&)> assign;
};

class SaveRecord {
 public:
  explicit SaveRecord(const LevelConfig& level);

  // One more key, as a later version of the game adds one.
  SaveRecord& add(RecordKey key);

  const std::vector<RecordKey>& keys() const { return keys_; }
  const RecordKey* key(std::string_view name) const;

  // The tables of a new game. TIMECNT and Score are left as they are.
  void reset(LevelTables& tables) const;
  // Writes every key and the format version, then flushes the store.
  void write(const LevelTables& tables, LocalStore& store) const;
  // The record the store holds, if every key this version knows is there (or states what its
  // absence means) with a value of the right shape, size and range for this level; otherwise
  // nothing, and `problem` says what was wrong first. Keys it does not know are passed over.
  std::optional<LevelTables> read(const LocalStore& store, std::string& problem) const;

  // One key's value in its stored form, and back (nothing, with `problem`, when it does not fit).
  static StoreValue encode(const RecordKey& key, const std::vector<int>& entries);
  static std::optional<std::vector<int>> decode(const RecordKey& key, const StoreValue& value,
                                                std::string& problem);

 private:
  // What one key alone cannot tell: values that must agree with each other.
  std::optional<std::string> disagreement(const LevelTables& tables) const;

  const LevelConfig& level_;
  std::vector<RecordKey> keys_;
};

}  // namespace lockroom

#pragma once

// The level save record, described once: a table of its keys, each with the shape of its value,
// its size for the level, the bounds of its numbers and its reset value. Saving, loading,
// resetting and checking what is read back all walk that table, so they cannot drift apart;
// adding a key is one row in save_record.cpp.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "level/level_config.h"
#include "platform/store/local_store.h"

namespace lockroom {

inline constexpr int kCountdownSeconds = 480;  // TIMECNT at a new game and after each round
inline constexpr int kScorePerSecond = 7;
// A score of 32 bits stops at its largest value rather than wrapping round.
inline constexpr int kMostScore = std::numeric_limits<std::int32_t>::max();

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
  // The key's numbers as a flat list (a number alone, a table's v1..vN, a list's entries).
  std::function<std::vector<int>(const LevelTables&)> entries;
  std::function<void(LevelTables&, const std::vector<int>&)> assign;
};

class SaveRecord {
 public:
  explicit SaveRecord(const LevelConfig& level);

  const std::vector<RecordKey>& keys() const { return keys_; }
  const RecordKey* key(std::string_view name) const;

  // The tables of a new game. TIMECNT and Score are left as they are.
  void reset(LevelTables& tables) const;
  // Writes every key, then flushes the store.
  void write(const LevelTables& tables, LocalStore& store) const;
  // The record the store holds, if every key is there with a value of the right shape, size
  // and range for this level; otherwise nothing, and `problem` says what was wrong first.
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

// The level save record: what is written comes back whole, a new game's values are the
// designed ones, and every kind of damaged record counts as no record.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "level/save_record.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/store/memory_store.h"

namespace lockroom {
namespace {

// Checks that SaveRecord gives back what it wrote and refuses a record with something wrong in it.
// Tables filled by reset or played become a Record map through recordOf; a test may then spoil a
// copy, and roundTrip stores the map and reads it back as tables or as a reason for refusal. The
// level's config sets the number of scenes and items and whether the two placement keys are kept.
// Writing and reading use separate store providers on one shared in-memory device, so a value has
// to reach the device to come back.
const LevelConfig& configOf(int level) { return level == 1 ? level1Config() : level2Config(); }

// A record as key -> stored value, so that a test can damage one value.
using Record = std::map<std::string, StoreValue>;

Record recordOf(const SaveRecord& record, const LevelTables& tables) {
  Record out;
  for (const RecordKey& key : record.keys()) out[key.name] = SaveRecord::encode(key, key.entries(tables));
  return out;
}

// Writes the record through one provider and reads it back through a second one over the same
// device, as a restarted game reads it from disk.
std::optional<LevelTables> roundTrip(const LevelConfig& config, const Record& stored, std::string& problem) {
  // A new device for each call keeps one case's keys from reaching the next; a leftover key could
  // hide one that a case has erased.
  auto device = std::make_shared<MemoryDevice>();
  {
    // The block ends the writer's life before the reader opens, so the reader has nothing but the
    // device to rely on.
    MemoryStoreProvider writer(device);
    LocalStore& store = writer.open(config.storeName);
    for (const auto& [key, value] : stored) store.set(key, value);
    store.flush();
  }
  MemoryStoreProvider reader(device);
  return SaveRecord(config).read(reader.open(config.storeName), problem);
}

LevelTables played(const SaveRecord& record, const LevelConfig& config) {
  LevelTables t;
  record.reset(t);
  t.CFRAME = config.sceneCount();
  // These values must differ from a new game's and still pass the reader's checks. View 2 exists
  // in the last scene of both levels, and both items in the panel are marked as taken.
  t.GME_TOPCOUNT = 2;
  t.GME_ID = 7;
  t.OBJECTTAKE_ARR[3] = t.OBJECTTAKE_ARR[5] = t.OBJECTTAKE_ARR[static_cast<std::size_t>(config.GAME_Total)] = 1;
  t.GAME_Arr = {config.GAME_Total, 3};  // item 5 was used and has left the panel
  t.HIT_ARR[1] = t.HIT_ARR[50] = 1;
  // Scene 2 has six zoom views in both levels, so this is its last entry.
  t.COMPLETE_ARR[2][6] = 1;
  t.TIMECNT = 123;
  t.Score = 7 * 357;
  if (config.sharedItemUse) {
    t.MHitArr[2] = 1;
    t.Folwercount = 1;
  }
  return t;
}

class SaveRecordTest : public ::testing::TestWithParam<int> {
 protected:
  const LevelConfig& config = configOf(GetParam());
  SaveRecord record{config};
};

TEST_P(SaveRecordTest, WhatIsWrittenComesBackWhole) {
  const LevelTables saved = played(record, config);
  auto device = std::make_shared<MemoryDevice>();
  {
    MemoryStoreProvider writer(device);
    // The test calls no flush of its own, so write has to do it; otherwise the check on the device
    // below fails.
    record.write(saved, writer.open(config.storeName));
  }
  EXPECT_TRUE(device->hasRecord(config.storeName)) << "the save was flushed";
  MemoryStoreProvider reader(device);
  std::string problem;
  const auto loaded = record.read(reader.open(config.storeName), problem);
  ASSERT_TRUE(loaded) << problem;
  EXPECT_EQ(*loaded, saved);
}

TEST_P(SaveRecordTest, KeysAndShapesAreTheDesignedOnes) {
  LevelTables fresh;
  record.reset(fresh);
  const Record stored = recordOf(record, fresh);
  std::vector<std::string> names;
  for (const auto& entry : stored) names.push_back(entry.first);
  std::vector<std::string> expected{"CFRAME", "GAME_Arr", "GME_ID", "GME_TOPCOUNT", "HIT_ARR", "OBJECTTAKE_ARR",
                                    "Score", "TIMECNT"};
  for (int s = 1; s <= config.sceneCount(); ++s) expected.push_back("COMPLETE_ARR" + std::to_string(s));
  if (config.sharedItemUse) expected.insert(expected.end(), {"Folwercount", "MHitArr"});
  // The names come out of a std::map in sorted order, so the expected list is sorted to match.
  // Level 1 has 8 + 4 + 2 = 14 keys and level 2 has 8 + 5 = 13.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);

  EXPECT_EQ(stored.at("CFRAME"), 1);
  EXPECT_EQ(stored.at("GAME_Arr"), StoreValue::array());
  ASSERT_EQ(stored.at("HIT_ARR").size(), 51u);
  EXPECT_TRUE(stored.at("HIT_ARR")[0].is_null());
  const StoreValue& rows = stored.at("OBJECTTAKE_ARR");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(config.GAME_Total + 1));
  EXPECT_EQ(rows[1], StoreValue::parse("[null, 0]"));
  EXPECT_EQ(rows.back(), StoreValue::parse("[null, 0]"));
}

// The zoom views that start locked, and the placement target of level 1.
TEST(SaveRecordReset, NewGameValuesOfBothLevels) {
  struct Case {
    int level;
    std::vector<std::string> completeLists;
  };
  // The position in a list is the view's number. Level 1 starts with a 1 for view 5 of scene 3 and
  // view 9 of scene 4; in level 2 all entries start at 0.
  const Case cases[] = {
      {1, {"[null,0,0,0,0,0]", "[null,0,0,0,0,0,0]", "[null,0,0,0,0,1,0,0]", "[null,0,0,0,0,0,0,0,0,1]"}},
      {2, {"[null,0,0,0,0,0]", "[null,0,0,0,0,0,0]", "[null,0,0,0]", "[null,0,0,0,0,0]", "[null,0,0,0,0]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const LevelConfig& config = configOf(c.level);
    SaveRecord record(config);
    // A played state with everything changed goes back to the new game's values.
    LevelTables t = played(record, config);
    record.reset(t);
    const Record stored = recordOf(record, t);
    ASSERT_EQ(config.sceneCount(), static_cast<int>(c.completeLists.size()));
    for (std::size_t s = 0; s < c.completeLists.size(); ++s)
      EXPECT_EQ(stored.at("COMPLETE_ARR" + std::to_string(s + 1)), StoreValue::parse(c.completeLists[s]));
    EXPECT_EQ(t.CFRAME, 1);
    EXPECT_EQ(t.GME_TOPCOUNT, 0);
    EXPECT_EQ(t.GME_ID, 0);
    EXPECT_TRUE(t.GAME_Arr.empty());
    std::string noFlags = "[null";
    for (int f = 1; f <= 50; ++f) noFlags += ",0";
    EXPECT_EQ(stored.at("HIT_ARR"), StoreValue::parse(noFlags + "]"));
    // The countdown and the score are left to the caller of the reset.
    EXPECT_EQ(t.TIMECNT, 123);
    EXPECT_EQ(t.Score, 7 * 357);
    if (config.sharedItemUse) {
      EXPECT_EQ(stored.at("MHitArr"), StoreValue::parse("[null,0,0]"));
      EXPECT_EQ(stored.at("Folwercount"), 0);
    } else {
      EXPECT_EQ(stored.count("MHitArr"), 0u);
    }
  }
}

// One way to spoil a good record. The config is passed in because some limits depend on the level:
// scene 5 is one too many in level 1 but a real scene in level 2.
struct Damage {
  std::string what;
  std::string key;  // the key the reason must name
  std::function<void(Record&, const LevelConfig&)> apply;
};

void set(Record& r, const std::string& key, const char* json) { r[key] = StoreValue::parse(json); }

const std::vector<Damage>& damages() {
  // The list is built on the first call and kept, so the returned reference stays valid. Each
  // entry is applied to a new game's record, where no item is taken and the panel is empty. The
  // largest score, 2^64 - 1, does not fit a signed 64-bit number.
  static const std::vector<Damage> all = {
      {"a missing key", "HIT_ARR", [](Record& r, const LevelConfig&) { r.erase("HIT_ARR"); }},
      {"the last scene's zoom list missing", "COMPLETE_ARR",
       [](Record& r, const LevelConfig& c) { r.erase("COMPLETE_ARR" + std::to_string(c.sceneCount())); }},
      {"scene 0", "CFRAME", [](Record& r, const LevelConfig&) { set(r, "CFRAME", "0"); }},
      {"a scene after the last", "CFRAME", [](Record& r, const LevelConfig& c) { r["CFRAME"] = c.sceneCount() + 1; }},
      {"a scene as text", "CFRAME", [](Record& r, const LevelConfig&) { set(r, "CFRAME", "\"1\""); }},
      {"a scene as a Boolean", "CFRAME", [](Record& r, const LevelConfig&) { set(r, "CFRAME", "true"); }},
      {"a scene that is not whole", "CFRAME", [](Record& r, const LevelConfig&) { set(r, "CFRAME", "1.5"); }},
      {"a scene as a list", "CFRAME", [](Record& r, const LevelConfig&) { set(r, "CFRAME", "[1]"); }},
      {"an open zoom view beyond the scene's own", "GME_TOPCOUNT",
       [](Record& r, const LevelConfig& c) {
         // Scene 3 has fewer zoom views than the level's largest scene in both levels.
         r["CFRAME"] = 3;
         // Scene 3 has 7 views in level 1 and 3 in level 2, so this gives 8 or 4. The largest
         // scenes have 9 and 6 views, so a limit taken from them would let both values through.
         r["GME_TOPCOUNT"] = c.zoomCount(3) + 1;
       }},
      {"a negative stacking index", "GME_ID", [](Record& r, const LevelConfig&) { set(r, "GME_ID", "-1"); }},
      {"a panel that is not a list", "GAME_Arr", [](Record& r, const LevelConfig&) { set(r, "GAME_Arr", "3"); }},
      {"item 0 in the panel", "GAME_Arr", [](Record& r, const LevelConfig&) { set(r, "GAME_Arr", "[0]"); }},
      {"an item after the last in the panel", "GAME_Arr",
       [](Record& r, const LevelConfig& c) { r["GAME_Arr"] = StoreValue::array({c.GAME_Total + 1}); }},
      {"an item twice in the panel", "GAME_Arr",
       [](Record& r, const LevelConfig&) {
         // Item 2 is marked as taken first, so that the repetition is the only thing wrong;
         // otherwise the record could be refused for an untaken item.
         r["OBJECTTAKE_ARR"][2] = StoreValue::parse("[null,1]");
         set(r, "GAME_Arr", "[2,2]");
       }},
      {"an untaken item in the panel", "GAME_Arr", [](Record& r, const LevelConfig&) { set(r, "GAME_Arr", "[4]"); }},
      {"a zoom list one entry short", "COMPLETE_ARR1", [](Record& r, const LevelConfig&) { r["COMPLETE_ARR1"].erase(5); }},
      {"a zoom status of 2", "COMPLETE_ARR2", [](Record& r, const LevelConfig&) { r["COMPLETE_ARR2"][2] = 2; }},
      {"a zoom list without its placeholder", "COMPLETE_ARR1", [](Record& r, const LevelConfig&) { r["COMPLETE_ARR1"][0] = 0; }},
      {"one item row short", "OBJECTTAKE_ARR", [](Record& r, const LevelConfig&) { r["OBJECTTAKE_ARR"].erase(1); }},
      {"an item row that is a bare number", "OBJECTTAKE_ARR", [](Record& r, const LevelConfig&) { r["OBJECTTAKE_ARR"][3] = 1; }},
      {"an item row of three", "OBJECTTAKE_ARR", [](Record& r, const LevelConfig&) { r["OBJECTTAKE_ARR"][3] = StoreValue::parse("[null,0,0]"); }},
      {"an item row without its placeholder", "OBJECTTAKE_ARR",
       [](Record& r, const LevelConfig&) { r["OBJECTTAKE_ARR"][3] = StoreValue::parse("[0,0]"); }},
      {"no item rows at all", "OBJECTTAKE_ARR", [](Record& r, const LevelConfig&) { r["OBJECTTAKE_ARR"] = StoreValue::array(); }},
      {"a taken mark of 2", "OBJECTTAKE_ARR", [](Record& r, const LevelConfig&) { r["OBJECTTAKE_ARR"][3] = StoreValue::parse("[null,2]"); }},
      {"50 flags without the placeholder", "HIT_ARR", [](Record& r, const LevelConfig&) { r["HIT_ARR"].erase(0); }},
      {"a flag as text", "HIT_ARR", [](Record& r, const LevelConfig&) { r["HIT_ARR"][7] = "1"; }},
      {"a flag as null", "HIT_ARR", [](Record& r, const LevelConfig&) { r["HIT_ARR"][50] = nullptr; }},
      {"a countdown of 0", "TIMECNT", [](Record& r, const LevelConfig&) { set(r, "TIMECNT", "0"); }},
      {"a countdown above 480", "TIMECNT", [](Record& r, const LevelConfig&) { set(r, "TIMECNT", "481"); }},
      {"a negative score", "Score", [](Record& r, const LevelConfig&) { set(r, "Score", "-7"); }},
      {"a score beyond 32 bits", "Score", [](Record& r, const LevelConfig&) { set(r, "Score", "1099511627776"); }},
      {"a score beyond 64 bits", "Score", [](Record& r, const LevelConfig&) { set(r, "Score", "18446744073709551615"); }},
      {"a record that is one text", "CFRAME", [](Record& r, const LevelConfig&) {
         // All the real keys go and one unknown key stays; the reader has to name CFRAME in its
         // reason and make nothing of the text.
         r.clear();
         r["save"] = "CFRAME=1";
       }},
  };
  return all;
}

TEST_P(SaveRecordTest, EveryKindOfDamageCountsAsNoRecord) {
  LevelTables fresh;
  record.reset(fresh);
  const Record good = recordOf(record, fresh);
  std::string problem;
  // If the good record were refused, the damaged ones could be refused for the same cause and the
  // loop would prove nothing.
  ASSERT_TRUE(roundTrip(config, good, problem)) << "the undamaged record reads back: " << problem;
  for (const Damage& damage : damages()) {
    Record bad = good;
    damage.apply(bad, config);
    std::string why;
    EXPECT_FALSE(roundTrip(config, bad, why)) << damage.what << " was taken as a record";
    // The opening quote ties the match to the start of a key name. There is no closing quote, so
    // COMPLETE_ARR also matches COMPLETE_ARR4 or COMPLETE_ARR5, whichever is the level's last.
    EXPECT_NE(why.find("\"" + damage.key), std::string::npos) << damage.what << ": " << why;
  }
}

TEST(SaveRecordLevel1, PlacementTargetValuesAreChecked) {
  const LevelConfig& config = level1Config();
  SaveRecord record(config);
  LevelTables fresh;
  record.reset(fresh);
  const Record good = recordOf(record, fresh);
  // These two keys belong to level 1 alone, so the cases stand apart from the list shared by both
  // levels. Here it is enough that the record is refused; the reason is not compared.
  const std::vector<std::pair<std::string, std::function<void(Record&)>>> cases = {
      {"MHitArr missing", [](Record& r) { r.erase("MHitArr"); }},
      {"MHitArr of three numbers", [](Record& r) { set(r, "MHitArr", "[null,0,0,0]"); }},
      {"a placed mark of 5", [](Record& r) { set(r, "MHitArr", "[null,5,0]"); }},
      {"Folwercount missing", [](Record& r) { r.erase("Folwercount"); }},
      {"Folwercount 3", [](Record& r) { set(r, "Folwercount", "3"); }},
  };
  for (const auto& [what, damage] : cases) {
    Record bad = good;
    damage(bad);
    std::string why;
    EXPECT_FALSE(roundTrip(config, bad, why)) << what;
  }
}

TEST(SaveRecordAccepts, WholeNumbersWrittenAsDecimalsAndKeysItDoesNotKnow) {
  const LevelConfig& config = level2Config();
  SaveRecord record(config);
  LevelTables fresh;
  record.reset(fresh);
  Record stored = recordOf(record, fresh);
  set(stored, "CFRAME", "4.0");
  set(stored, "MHitArr", "[null,1,1]");  // level 1's key in level 2's store means nothing here
  // 1.0 is whole and is taken as 1, whereas the 1.5 in the damage list is refused. In the same way
  // 4.0 above is read as scene 4, one of level 2's five.
  stored["HIT_ARR"][9] = 1.0;
  std::string problem;
  const auto loaded = roundTrip(config, stored, problem);
  ASSERT_TRUE(loaded) << problem;
  EXPECT_EQ(loaded->CFRAME, 4);
  EXPECT_EQ(loaded->HIT_ARR[9], 1);
  // Level 2 has no MHitArr key, so the stored list is passed over and the table stays empty.
  EXPECT_TRUE(loaded->MHitArr.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLevels, SaveRecordTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace lockroom

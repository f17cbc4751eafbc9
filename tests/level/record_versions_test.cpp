// Records written by an earlier game continue in this one, and records of a later game continue
// as far as this one understands them: the records of tests/fixtures/records/ were saved by the
// game before records carried their format version.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "level/save_record.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/store/memory_store.h"
#include "tests/level/level_world.h"

namespace lockroom {
namespace {

struct FixtureRecord {
  std::string store;
  MemoryDevice::TextRecord keys;  // key -> the value's text as stored
};

FixtureRecord readFixture(const std::string& name) {
  std::ifstream in(std::string(LOCKROOM_TEST_FIXTURES) + "/records/" + name);
  EXPECT_TRUE(in) << name;
  FixtureRecord record;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "store")
      record.store = value;
    else
      record.keys[key] = value;
  }
  return record;
}

struct Saved {
  int level;
  std::string fixture;
  // What the record holds, read off it by hand.
  int CFRAME;
  int Score;
  int TIMECNT;
  std::vector<int> panel;
};

void PrintTo(const Saved& s, std::ostream* os) { *os << s.fixture; }

const Saved kSaved[] = {
    {1, "level1_mid_game.txt", 1, 77, 469, {2, 5}},
    {2, "level2_mid_game.txt", 1, 77, 469, {5, 4, 1, 20, 14}},
};

class TodaysRecord : public ::testing::TestWithParam<Saved> {
 protected:
  const FixtureRecord fixture = readFixture(GetParam().fixture);
  const LevelConfig& config = GetParam().level == 1 ? level1Config() : level2Config();
};

// Continue on the real level: the start page offers it, it restores the record, and saving
// again writes the same keys with the same values, the format version beside them.
TEST_P(TodaysRecord, ContinuesAndIsSavedAgainUnchanged) {
  ASSERT_EQ(fixture.store, config.storeName);
  auto device = std::make_shared<MemoryDevice>();
  for (const auto& [key, text] : fixture.keys) device->putText(fixture.store, key, text);
  test::RealLevelWorld world(GetParam().level, device);
  world.open();
  ASSERT_EQ(world.at("loadbtn")->currentFrame(), 1) << "continue is offered";
  world.tap("loadbtn");
  EXPECT_EQ(world.tables().CFRAME, GetParam().CFRAME);
  EXPECT_EQ(world.tables().Score, GetParam().Score);
  EXPECT_EQ(world.tables().TIMECNT, GetParam().TIMECNT);
  EXPECT_EQ(world.tables().GAME_Arr, GetParam().panel);
  world.run([](Level& l) { l.SAVE_FUN(); });
  MemoryDevice::TextRecord expected = fixture.keys;
  expected["SAVE_VERSION"] = "1";
  MemoryDevice::TextRecord saved = device->record(fixture.store);
  // The clock ran while the level was open; the rest is as it was read.
  saved.erase("TIMECNT");
  saved.erase("Score");
  expected.erase("TIMECNT");
  expected.erase("Score");
  EXPECT_EQ(saved, expected);
}

// One change to the record and whether it still continues.
struct Change {
  std::string what;
  std::function<void(MemoryDevice&, const std::string& store)> apply;
  bool continues;
  std::string problemNames = {};  // the key the reason names when it does not
};

const Change kChanges[] = {
    {"nothing", [](MemoryDevice&, const std::string&) {}, true},
    {"this version's own mark", [](MemoryDevice& d, const std::string& s) { d.putText(s, "SAVE_VERSION", "1"); },
     true},
    {"a key this version does not know",
     [](MemoryDevice& d, const std::string& s) { d.putText(s, "HINT_ARR", "[null,1,0]"); }, true},
    {"a later version with a key of its own",
     [](MemoryDevice& d, const std::string& s) {
       d.putText(s, "SAVE_VERSION", "2");
       d.putText(s, "BADGES", "{\"gold\":3}");
     },
     true},
    {"a version of 0", [](MemoryDevice& d, const std::string& s) { d.putText(s, "SAVE_VERSION", "0"); }, false,
     "SAVE_VERSION"},
    {"a version as text", [](MemoryDevice& d, const std::string& s) { d.putText(s, "SAVE_VERSION", "\"2\""); },
     false, "SAVE_VERSION"},
};

struct RecordChange {
  Saved saved;
  Change change;
};

void PrintTo(const RecordChange& c, std::ostream* os) { *os << c.saved.fixture << ", " << c.change.what; }

class ChangedRecord : public ::testing::TestWithParam<RecordChange> {};

TEST_P(ChangedRecord, ContinuesUnlessItsVersionIsDamaged) {
  const RecordChange& c = GetParam();
  const FixtureRecord fixture = readFixture(c.saved.fixture);
  const LevelConfig& config = c.saved.level == 1 ? level1Config() : level2Config();
  auto device = std::make_shared<MemoryDevice>();
  for (const auto& [key, text] : fixture.keys) device->putText(fixture.store, key, text);
  c.change.apply(*device, fixture.store);
  MemoryStoreProvider stores(device);
  std::string problem;
  const auto read = SaveRecord(config).read(stores.open(config.storeName), problem);
  EXPECT_EQ(read.has_value(), c.change.continues) << problem;
  if (!c.change.continues) {
    EXPECT_NE(problem.find("\"" + c.change.problemNames + "\""), std::string::npos) << problem;
  }
  if (read) {
    EXPECT_EQ(read->CFRAME, c.saved.CFRAME);
  }
}

std::vector<RecordChange> everyChange() {
  std::vector<RecordChange> all;
  for (const Saved& s : kSaved)
    for (const Change& c : kChanges) all.push_back({s, c});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TodaysRecord, ::testing::ValuesIn(kSaved),
                         [](const ::testing::TestParamInfo<Saved>& p) { return "Level" + std::to_string(p.param.level); });
INSTANTIATE_TEST_SUITE_P(Fixtures, ChangedRecord, ::testing::ValuesIn(everyChange()),
                         [](const ::testing::TestParamInfo<RecordChange>& p) {
                           std::string name = "Level" + std::to_string(p.param.saved.level) + "_";
                           for (char ch : p.param.change.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// A key that a later version adds, with what its absence means: today's record, which lacks
// it, still continues and the key takes that meaning; a record that holds it gives its value.
TEST(RecordKeyAddedLater, ARecordWithoutItTakesWhatItsAbsenceMeans) {
  const FixtureRecord fixture = readFixture("level1_mid_game.txt");
  int hintsUsed = -1;
  RecordKey added;
  added.name = "HINTS_USED";
  added.shape = KeyShape::Number;
  added.min = 0;
  added.max = 99;
  added.reset = std::vector<int>{0};
  added.whenMissing = std::vector<int>{0};
  added.entries = [](const LevelTables&) { return std::vector<int>{0}; };
  added.assign = [&hintsUsed](LevelTables&, const std::vector<int>& e) { hintsUsed = e.at(0); };
  SaveRecord record(level1Config());
  record.add(added);

  for (const auto& [stored, expected] : {std::pair<std::string, int>{"", 0}, {"4", 4}}) {
    auto device = std::make_shared<MemoryDevice>();
    for (const auto& [key, text] : fixture.keys) device->putText(fixture.store, key, text);
    if (!stored.empty()) device->putText(fixture.store, "HINTS_USED", stored);
    MemoryStoreProvider stores(device);
    std::string problem;
    hintsUsed = -1;
    EXPECT_TRUE(record.read(stores.open(fixture.store), problem)) << problem;
    EXPECT_EQ(hintsUsed, expected) << "stored: " << stored;
  }
}

// A key added to the record without saying what its absence means would make every record saved
// before it no record: only the first version's keys may.
TEST(RecordKeys, EveryKeyBeyondTheFirstVersionsSaysWhatItsAbsenceMeans) {
  for (const LevelConfig* config : {&level1Config(), &level2Config()}) {
    const SaveRecord record(*config);
    for (const RecordKey& key : record.keys())
      EXPECT_TRUE(key.whenMissing || firstVersionKey(key.name))
          << config->className << "'s record key \"" << key.name
          << "\" is not of the first version and does not state what a record without it holds";
  }
}

}  // namespace
}  // namespace lockroom

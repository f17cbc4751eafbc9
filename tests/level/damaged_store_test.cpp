// What players' phones do to saved games: the whole game started on a damaged store comes up
// cleanly on level 1's start page with continue disabled, and a new game plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "driver/runner.h"
#include "levels/game.h"
#include "platform/assets/sdl/rwops_source.h"
#include "platform/store/sqlite_store.h"

namespace lockroom::test {
namespace {

namespace fs = std::filesystem;

// Enters level 1 and expects its start page to offer only a new game, which then starts.
constexpr const char* kStartsCleanly = R"(set L StartGameMc/MainGameMc1
until . label a2
tap play_btn
tap next_btns
tap L1
expect $L label StartPage
expect $L/loadbtn frame 2
tap $L/play_btn
expect $L label a1
expect $L/TimeTxt text 480
wait 1000
expect $L/TimeTxt text 479
)";

// The same record undamaged: continue is offered and restores scene 2 and the countdown.
constexpr const char* kContinues = R"(set L StartGameMc/MainGameMc1
until . label a2
tap play_btn
tap next_btns
tap L1
expect $L/loadbtn frame 1
tap $L/loadbtn
expect $L label a2
wait 1000
expect $L/TimeTxt text 299
expect $L/Scoretxt text 77
)";

// A record of level 1 as a save writes it, changed by `damage` before it is written.
void writeRecord(const std::string& dataDir, const std::function<void(StoreValue&)>& damage) {
  // The values have to agree with the kContinues script: scene 2 gives label a2, and one second of
  // play turns 300 and 70 into 299 and 77.
  StoreValue record = StoreValue::object();
  record["CFRAME"] = 2;
  record["GME_TOPCOUNT"] = 0;
  record["GME_ID"] = 0;
  record["GAME_Arr"] = StoreValue::array();
  // Lists in the record count from 1, so index 0 holds null. Each of the 25 item rows follows the
  // same rule and starts as [null, 0].
  StoreValue take = StoreValue::array({nullptr});
  for (int n = 1; n <= 25; ++n) take.push_back(StoreValue::array({nullptr, 0}));
  record["OBJECTTAKE_ARR"] = take;
  StoreValue flags = StoreValue::array({nullptr});
  for (int f = 1; f <= 50; ++f) flags.push_back(0);
  record["HIT_ARR"] = flags;
  // How many entries COMPLETE_ARR1 to COMPLETE_ARR4 have, not counting the leading null. For
  // example, COMPLETE_ARR2 is written with seven elements: null and six numbers.
  const int zooms[] = {5, 6, 7, 9};
  for (int s = 1; s <= 4; ++s) {
    StoreValue list = StoreValue::array({nullptr});
    // All entries are 0 except the fifth of list 3 and the ninth of list 4, which are 1.
    for (int k = 1; k <= zooms[s - 1]; ++k) list.push_back((s == 3 && k == 5) || (s == 4 && k == 9) ? 1 : 0);
    record["COMPLETE_ARR" + std::to_string(s)] = list;
  }
  record["TIMECNT"] = 300;
  record["Score"] = 70;
  record["MHitArr"] = StoreValue::array({nullptr, 0, 0});
  record["Folwercount"] = 0;
  // Runs on the finished record, so a case can replace or erase any key without a later step
  // putting it back.
  damage(record);
  // A local provider, destroyed when the function returns and so before the driver opens the same
  // folder.
  SqliteStoreProvider stores(dataDir);
  LocalStore& store = stores.open("Game221");
  for (const auto& [key, value] : record.items()) store.set(key, value);
  // GoogleTest allows this fatal assertion only in a function returning void; on failure it leaves
  // this function, not the calling test.
  ASSERT_TRUE(store.flush());
}

class DamagedStore : public testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The process id keeps test processes running side by side apart, and the serial does the same
    // for tests within one process.
    dir_ = fs::temp_directory_path() / ("lockroom-damaged-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // Clears what an earlier run with the same process id may have left, since an old database
    // would change the result.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dataDir() const { return (dir_ / "data").string(); }

  fs::path dir_;

  void startsCleanly() { plays(kStartsCleanly); }

  // Runs the whole game on the shipped art and this test's data folder, driven by the script. The
  // driver's error text becomes the failure message.
  void plays(const char* text) {
    const fs::path script = dir_ / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the driver reads it.
    std::ofstream(script) << text;
    DriverOptions options;
    options.script = script.string();
    options.dataDir = dataDir();
    options.artFolder = LOCKROOM_ART_DIR;
    options.openArt = openAssetFolder;
    std::ostringstream out, err;
    EXPECT_EQ(runDriver(options, createGame, out, err), kDriverPassed) << err.str();
  }
};

TEST_F(DamagedStore, GarbageDatabaseIsKeptAsideAndTheGameStartsCleanly) {
  const std::string garbage = "this is not a database, but a phone's bad day";
  std::ofstream(fs::path(dataDir()) / "lockroom.db", std::ios::binary) << garbage;
  // Captured only to keep the expected complaints out of the test output; the text is thrown away
  // after the run.
  testing::internal::CaptureStderr();
  startsCleanly();
  testing::internal::GetCapturedStderr();
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dataDir())) {
    if (!entry.path().filename().string().starts_with("lockroom.db.damaged-")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Compared byte for byte: the file set aside must be what the player had, not a repaired or
    // shortened copy.
    EXPECT_EQ(bytes.str(), garbage);
    ++kept;
  }
  // Needed beside the comparison above, which never runs if no file was set aside.
  EXPECT_EQ(kept, 1);
}

TEST_F(DamagedStore, TruncatedDatabaseIsKeptAsideAndTheGameStartsCleanly) {
  // Starts from a real database with a good record and cuts it in half, so unlike the garbage case
  // the file still begins like a proper one.
  writeRecord(dataDir(), [](StoreValue&) {});
  const fs::path file = fs::path(dataDir()) / "lockroom.db";
  fs::resize_file(file, fs::file_size(file) / 2);
  testing::internal::CaptureStderr();
  startsCleanly();
  testing::internal::GetCapturedStderr();
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dataDir()))
    kept = kept || entry.path().filename().string().starts_with("lockroom.db.damaged-");
  EXPECT_TRUE(kept);
}

// The counterpart to the bad records below: it proves that the unchanged record is accepted, so
// each refusal there is due to its one damaged key.
TEST_F(DamagedStore, TheUndamagedRecordIsContinued) {
  writeRecord(dataDir(), [](StoreValue&) {});
  plays(kContinues);
}

struct BadRecord {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  std::string name;
  std::function<void(StoreValue&)> damage;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base next to the one from DamagedStore.
class BadLevelRecord : public DamagedStore, public testing::WithParamInterface<BadRecord> {};

TEST_P(BadLevelRecord, CountsAsNoRecordAndTheGameStartsCleanly) {
  writeRecord(dataDir(), GetParam().damage);
  testing::internal::CaptureStderr();
  // The script tells refusal from acceptance by the continue button on frame 2 and by a countdown
  // from 480, where the record says 300.
  startsCleanly();
  testing::internal::GetCapturedStderr();
}

// Each breaks one key of an otherwise good record.
const BadRecord kBadRecords[] = {
    {"MissingKey", [](StoreValue& r) { r.erase("TIMECNT"); }},
    {"WrongType", [](StoreValue& r) { r["CFRAME"] = "two"; }},
    {"SceneOutOfRange", [](StoreValue& r) { r["CFRAME"] = 9; }},
    {"ScoreBeyondItsRange", [](StoreValue& r) { r["Score"] = 1e12; }},
    {"ListTooShort", [](StoreValue& r) { r["COMPLETE_ARR2"] = StoreValue::array({nullptr, 0, 0}); }},
    {"FlagNotZeroOrOne", [](StoreValue& r) { r["HIT_ARR"][3] = 7; }},
    {"WrongShapeOfItemRows", [](StoreValue& r) { r["OBJECTTAKE_ARR"][4] = 1; }},
};

INSTANTIATE_TEST_SUITE_P(Records, BadLevelRecord, testing::ValuesIn(kBadRecords),
                         [](const testing::TestParamInfo<BadRecord>& p) { return p.param.name; });

}  // namespace
}  // namespace lockroom::test

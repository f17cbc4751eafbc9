// What every store provider does alike, run against the disk provider and the memory one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "tests/store/store_test_support.h"

namespace lockroom {
namespace {

// One place to keep records and a way to start a provider on it, as a new run of the game would.
class Device {
 public:
  // The tests own the concrete devices through unique_ptr<Device>, so they are deleted through
  // this base.
  virtual ~Device() = default;
  virtual std::unique_ptr<StoreProvider> start() = 0;
  // Whether the device itself (not a provider's memory) holds a record for `name`.
  virtual bool holdsRecord(std::string_view name) = 0;
};

// Every provider started here gets the same directory, so what one flushes the next can find;
// recordOnDisk looks there without needing a provider.
class DiskDevice : public Device {
 public:
  std::unique_ptr<StoreProvider> start() override {
    return std::make_unique<SqliteStoreProvider>(dir_.path());
  }
  bool holdsRecord(std::string_view name) override {
    return SqliteStoreProvider::recordOnDisk(dir_.path(), name);
  }

 private:
  TempDir dir_;
};

// The records live in the shared MemoryDevice and not in a provider, so they outlast a provider
// that is destroyed, as files on disk would.
class MemoryDeviceHolder : public Device {
 public:
  std::unique_ptr<StoreProvider> start() override {
    return std::make_unique<MemoryStoreProvider>(device_);
  }
  bool holdsRecord(std::string_view name) override { return device_->hasRecord(name); }

 private:
  std::shared_ptr<MemoryDevice> device_ = std::make_shared<MemoryDevice>();
};

struct DeviceKind {
  const char* name;
  // A factory and not a ready device, because the parameter is shared by all tests of the suite
  // while each test needs an empty device.
  std::function<std::unique_ptr<Device>()> make;
};

class ProviderBehaviour : public testing::TestWithParam<DeviceKind> {
 protected:
  // GoogleTest builds a new fixture for each test, so no records pass from one test to the next.
  std::unique_ptr<Device> device_ = GetParam().make();
};

// A record shaped like a level's: numbers, texts, empty and nested lists.
StoreValue levelLikeRecordValue(std::string_view key) {
  if (key == "CFRAME") return 3;
  if (key == "TIMECNT") return -12;
  if (key == "Ratio") return 0.25;
  // Quotes and a line break must be escaped in JSON, and the letter outside ASCII must survive as
  // well.
  if (key == "Name") return "Säal \"1\"\n";
  if (key == "GAME_Arr") return StoreValue::array();
  if (key == "OBJECTTAKE_ARR") return StoreValue::parse(R"([[], [0, 1], [0, 0], [0, 1]])");
  // A key not named above lands here; among kRecordKeys that is Nested.
  return StoreValue::parse(R"([[["deep", 1, [2.5, "x"]]], "", [[]]])");
}
// Kept in byte order, because the result of keys() is compared with this list as it stands. A new
// key must go in its sorted place.
const std::vector<std::string> kRecordKeys{"CFRAME",         "GAME_Arr", "Name",   "Nested",
                                           "OBJECTTAKE_ARR", "Ratio",    "TIMECNT"};

// The inner block ends the first provider's life before the second starts, so the values read back
// can come only from the device.
TEST_P(ProviderBehaviour, FlushedRecordComesBackAfterRestart) {
  {
    auto provider = device_->start();
    LocalStore& store = provider->open("Game221");
    EXPECT_FALSE(store.hasRecord());
    for (const auto& key : kRecordKeys) {
      store.set(key, levelLikeRecordValue(key));
    }
    EXPECT_TRUE(store.flush());
  }
  auto provider = device_->start();
  LocalStore& store = provider->open("Game221");
  EXPECT_TRUE(store.hasRecord());
  EXPECT_EQ(store.keys(), kRecordKeys);
  for (const auto& key : kRecordKeys) {
    const auto value = store.get(key);
    ASSERT_TRUE(value.has_value()) << key;
    EXPECT_EQ(*value, levelLikeRecordValue(key)) << key;
  }
  // This key was never set: get must answer with no value, not with a default.
  EXPECT_FALSE(store.get("HIT_ARR").has_value());
}

TEST_P(ProviderBehaviour, SetReachesTheDeviceOnlyByFlush) {
  auto provider = device_->start();
  LocalStore& store = provider->open("Game221");
  store.set("CFRAME", 2);
  EXPECT_EQ(store.get("CFRAME"), StoreValue(2));
  // hasRecord counts unflushed values in memory, while holdsRecord sees the device alone, so the
  // two differ until the flush.
  EXPECT_TRUE(store.hasRecord());
  EXPECT_FALSE(device_->holdsRecord("Game221"));
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(device_->holdsRecord("Game221"));

  store.set("CFRAME", 4);  // not flushed: a restart finds the flushed value
  // The new provider is made before the assignment destroys the old one. Neither step may save the
  // pending 4.
  provider = device_->start();
  EXPECT_EQ(provider->open("Game221").get("CFRAME"), StoreValue(2));
}

TEST_P(ProviderBehaviour, OpenGivesTheSameStoreForTheSameName) {
  auto provider = device_->start();
  LocalStore& first = provider->open("Game221");
  first.set("CFRAME", 1);
  // Addresses are compared: whoever opens a name again must share the one record, so the unflushed
  // 1 is visible there too.
  EXPECT_EQ(&provider->open("Game221"), &first);
  EXPECT_NE(&provider->open("Level22221"), &first);
  EXPECT_EQ(provider->open("Game221").get("CFRAME"), StoreValue(1));
}

TEST_P(ProviderBehaviour, ClearEmptiesMemoryAndDeviceAtOnce) {
  auto provider = device_->start();
  LocalStore& store = provider->open("Game221");
  store.set("CFRAME", 2);
  store.set("Score", 40);
  ASSERT_TRUE(store.flush());
  store.clear();
  EXPECT_FALSE(store.hasRecord());
  EXPECT_TRUE(store.keys().empty());
  EXPECT_FALSE(store.get("CFRAME").has_value());
  EXPECT_FALSE(device_->holdsRecord("Game221"));  // no flush needed
  // The reference above came from the old provider, so from here on the record is opened anew.
  provider = device_->start();
  EXPECT_FALSE(provider->open("Game221").hasRecord());
}

TEST_P(ProviderBehaviour, StoresAreIndependent) {
  auto provider = device_->start();
  LocalStore& level1 = provider->open("Game221");
  LocalStore& level2 = provider->open("Level22221");
  level1.set("CFRAME", 3);
  level2.set("CFRAME", 5);
  level2.set("Score", 90);
  ASSERT_TRUE(level1.flush());
  ASSERT_TRUE(level2.flush());
  // Both records are on the device by now, so a clear that reached beyond its own name would show
  // in memory and again after the restart.
  level1.clear();
  EXPECT_TRUE(level2.hasRecord());
  EXPECT_EQ(level2.get("CFRAME"), StoreValue(5));

  provider = device_->start();
  EXPECT_FALSE(provider->open("Game221").hasRecord());
  EXPECT_EQ(provider->open("Level22221").get("CFRAME"), StoreValue(5));
  EXPECT_EQ(provider->open("Level22221").get("Score"), StoreValue(90));
}

// A new game clears and saves again: the device must then hold the new keys only, not a mix.
TEST_P(ProviderBehaviour, FlushWritesTheWholeRecordAndNothingElse) {
  {
    auto provider = device_->start();
    LocalStore& store = provider->open("Game221");
    store.set("CFRAME", 4);
    store.set("MHitArr", StoreValue::parse("[1, 0]"));
    store.set("Folwercount", 1);
    ASSERT_TRUE(store.flush());
    // MHitArr and Folwercount must vanish here, while CFRAME comes back with another value; the
    // keys read after the restart would show any leftover.
    store.clear();
    store.set("CFRAME", 1);
    store.set("Score", 0);
    ASSERT_TRUE(store.flush());
  }
  {
    auto provider = device_->start();
    LocalStore& store = provider->open("Game221");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"CFRAME", "Score"}));
    // A restarted provider's flush writes back what it loaded together with the change.
    store.set("Score", 15);
    ASSERT_TRUE(store.flush());
  }
  auto provider = device_->start();
  EXPECT_EQ(provider->open("Game221").keys(), (std::vector<std::string>{"CFRAME", "Score"}));
  EXPECT_EQ(provider->open("Game221").get("Score"), StoreValue(15));
}

TEST_P(ProviderBehaviour, EmptyFlushLeavesNoRecord) {
  auto provider = device_->start();
  LocalStore& store = provider->open("Game221");
  store.set("CFRAME", 1);
  ASSERT_TRUE(store.flush());
  store.clear();
  // Flushing an empty record counts as success, but it must not put an empty entry on the device,
  // or holdsRecord would announce a save with nothing in it.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(device_->holdsRecord("Game221"));
}

TEST_P(ProviderBehaviour, ValueTooLargeToReadBackIsNotSavedAndThePreviousRecordStays) {
  auto provider = device_->start();
  LocalStore& store = provider->open("Game221");
  store.set("CFRAME", 2);
  ASSERT_TRUE(store.flush());
  store.set("CFRAME", 3);
  // 2 << 20 is 2,097,152 characters, enough to pass the size limit.
  store.set("Huge", std::string(2u << 20, 'x'));
  testing::internal::CaptureStderr();
  // The save is all or nothing: the small change of CFRAME to 3 is refused along with Huge. The
  // second refusal fails the same way but adds no second report.
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(reports, {"Game221", "Huge", "over the limit"}), 1) << reports;
  EXPECT_EQ(lineCount(reports), 1) << reports;

  provider = device_->start();
  // The restarted provider finds the record of the first flush, with neither Huge nor the 3.
  EXPECT_EQ(provider->open("Game221").keys(), std::vector<std::string>{"CFRAME"});
  EXPECT_EQ(provider->open("Game221").get("CFRAME"), StoreValue(2));
}

// Each TEST_P above runs once per entry, so another provider is covered by adding its Device here.
// The last lambda makes the entry's name the suffix of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Providers, ProviderBehaviour,
    testing::Values(DeviceKind{"Sqlite", [] { return std::unique_ptr<Device>(new DiskDevice); }},
                    DeviceKind{"Memory",
                               [] { return std::unique_ptr<Device>(new MemoryDeviceHolder); }}),
    [](const testing::TestParamInfo<DeviceKind>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lockroom

// What only the memory provider has: a device that tests can spoil or make refuse writes.

#include "platform/store/memory_store.h"

#include <gtest/gtest.h>

#include "tests/store/store_test_support.h"

namespace lockroom {
namespace {

TEST(MemoryStore, BadTextOnTheDeviceCountsAsMissingAndIsReportedOnce) {
  auto device = std::make_shared<MemoryDevice>();
  device->putText("Game221", "CFRAME", "[2,");
  // A good value beside the bad one shows that only the unreadable entry is lost, not the whole
  // record.
  device->putText("Game221", "Score", "12");
  testing::internal::CaptureStderr();
  // Two providers on one device act as two runs; the second must stay quiet about text already
  // reported.
  for (int run = 0; run < 2; ++run) {
    MemoryStoreProvider provider(device);
    EXPECT_FALSE(provider.open("Game221").get("CFRAME").has_value());
    EXPECT_EQ(provider.open("Game221").get("Score"), StoreValue(12));
  }
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(reports), 1) << reports;
  // A single line must carry the key, the record, the device and the reason.
  EXPECT_EQ(linesWith(reports, {"\"CFRAME\"", "\"Game221\"", device->label(), "not valid JSON"}), 1)
      << reports;
  EXPECT_EQ(device->record("Game221").at("CFRAME"), "[2,") << "left on the device";
}

TEST(MemoryStore, DeviceRefusingWritesFailsFlushAndClearOnceEachAndKeepsItsRecord) {
  auto device = std::make_shared<MemoryDevice>();
  MemoryStoreProvider provider(device);
  LocalStore& store = provider.open("Game221");
  store.set("CFRAME", 3);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(device->writes(), 1);

  device->setWritable(false);
  store.set("CFRAME", 4);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  store.clear();
  store.clear();
  const std::string reports = testing::internal::GetCapturedStderr();
  // Four failed calls give two lines: one for the flushes, one for the clears.
  EXPECT_EQ(lineCount(reports), 2) << reports;
  EXPECT_EQ(linesWith(reports, {"cannot save", "\"Game221\""}), 1) << reports;
  EXPECT_EQ(linesWith(reports, {"cannot clear", "\"Game221\""}), 1) << reports;
  // clear empties memory even when the device refuses, so the store has no record while the device
  // still holds 3.
  EXPECT_FALSE(store.hasRecord());
  EXPECT_EQ(device->record("Game221").at("CFRAME"), "3");
  // Refused attempts do not count as writes.
  EXPECT_EQ(device->writes(), 1);

  device->setWritable(true);
  store.set("Score", 5);
  EXPECT_TRUE(store.flush());
  // The record is replaced whole: the old CFRAME goes with this flush, as memory held only Score.
  EXPECT_EQ(device->record("Game221"), (MemoryDevice::TextRecord{{"Score", "5"}}));
}

}  // namespace
}  // namespace lockroom

#pragma once

// Stores without a disk, for tests: they behave as the stores on disk do, with a MemoryDevice in
// place of the database file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/local_store.h"

namespace lockroom {

// What the stores have flushed, kept apart from the provider: a second provider over the same
// device finds the records as a restarted game finds them on disk. Values are held as their
// stored text, so they come back exactly as they would from the disk.
class MemoryDevice {
 public:
  using TextRecord = std::map<std::string, std::string, std::less<>>;

  MemoryDevice();

  bool hasRecord(std::string_view store) const;
  // Key to stored text, as the last flush left it.
  TextRecord record(std::string_view store) const;
  // Puts text under a key as if it had been written there (bad stored data, for tests).
  void putText(std::string_view store, std::string_view key, std::string text);

  // A device that takes no writes: flushes fail and clearing leaves the record here.
  void setWritable(bool writable) { writable_ = writable; }
  // Flushes taken so far.
  int writes() const { return writes_; }

  bool writeRecord(std::string_view store, TextRecord record);
  bool eraseRecord(std::string_view store);
  // Names the device in reports.
  const std::string& label() const { return label_; }

 private:
  std::map<std::string, TextRecord, std::less<>> records_;
  bool writable_ = true;
  int writes_ = 0;
  std::string label_;
};

class MemoryStoreProvider : public StoreProvider {
 public:
  explicit MemoryStoreProvider(
      std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>());
  ~MemoryStoreProvider() override;

  // Reads the store's record from the device the first time a name is opened.
  LocalStore& open(std::string_view name) override;

  MemoryDevice& device() { return *device_; }
  const std::shared_ptr<MemoryDevice>& sharedDevice() const { return device_; }

 private:
  std::shared_ptr<MemoryDevice> device_;
  std::map<std::string, std::unique_ptr<LocalStore>, std::less<>> stores_;
};

}  // namespace lockroom

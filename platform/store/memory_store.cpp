/*
 * Backs each store with text records held by a device object in memory. Opening a name for the
 * first time copies its record from the device and decodes it; from then on gets and sets touch
 * only the store's own values, until flush encodes them all and replaces the device's text. Text
 * put on the device after a store is opened is therefore not seen by that store.
 */
#include "platform/store/memory_store.h"

#include <atomic>
#include <utility>
#include <vector>

#include "platform/store/record_store.h"
#include "platform/store/store_report.h"
#include "platform/store/stored_value.h"

namespace lockroom {
namespace {

class MemoryStore : public RecordStore {
 public:
  MemoryStore(std::string name, MemoryDevice& device)
      : name_(std::move(name)),
        device_(device),
        where_("store " + quotedName(name_) + " of " + device_.label()) {
    for (const auto& [key, text] : device_.record(name_)) {
      std::string problem;
      if (auto value = decodeStoredValue(text, problem)) {
        record_.insert_or_assign(key, std::move(*value));
      } else {
        reportStoreProblem("value of key " + quotedName(key) + " in " + where_ + " " + problem +
                           "; left out");
      }
    }
  }


  // The values in memory go even when the device refuses, so another provider over the same device
  // can still find the old record.
  void clear() override {
    record_.clear();
    if (!device_.eraseRecord(name_)) {
      reportStoreProblem("cannot clear " + where_ + " (device not writable)");
    }
  }

  bool flush() override {
    auto rows = encodeForSaving(where_);
    if (!rows) {
      return false;
    }
    if (!device_.writeRecord(name_, MemoryDevice::TextRecord(rows->begin(), rows->end()))) {
      reportStoreProblem("cannot save " + where_ + " (device not writable)");
      return false;
    }
    return true;
  }

 private:
  std::string name_;
  MemoryDevice& device_;
  // Built from name_ and device_, so it must stay declared after both.
  std::string where_;
};

}  // namespace

MemoryDevice::MemoryDevice() {
  static std::atomic<int> count{0};
  label_ = "memory device " + std::to_string(++count);
}

bool MemoryDevice::hasRecord(std::string_view store) const {
  const auto found = records_.find(store);
  // Flushing an empty store leaves an entry with no keys, which counts as no record.
  return found != records_.end() && !found->second.empty();
}

MemoryDevice::TextRecord MemoryDevice::record(std::string_view store) const {
  const auto found = records_.find(store);
  return found == records_.end() ? TextRecord{} : found->second;
}

// Works on an unwritable device too, and does not count in writes_.
void MemoryDevice::putText(std::string_view store, std::string_view key, std::string text) {
  records_[std::string(store)].insert_or_assign(std::string(key), std::move(text));
}

bool MemoryDevice::writeRecord(std::string_view store, TextRecord record) {
  if (!writable_) {
    return false;
  }
  // Replaces the whole record: with keys a and b stored, writing b alone drops a.
  records_.insert_or_assign(std::string(store), std::move(record));
  ++writes_;
  return true;
}

bool MemoryDevice::eraseRecord(std::string_view store) {
  if (!writable_) {
    return false;
  }
  if (const auto found = records_.find(store); found != records_.end()) {
    records_.erase(found);
  }
  return true;
}

MemoryStoreProvider::MemoryStoreProvider(std::shared_ptr<MemoryDevice> device)
    : device_(std::move(device)) {}

MemoryStoreProvider::~MemoryStoreProvider() = default;

LocalStore& MemoryStoreProvider::open(std::string_view name) {
  auto found = stores_.find(name);
  if (found == stores_.end()) {
    found =
        stores_
            .emplace(std::string(name), std::make_unique<MemoryStore>(std::string(name), *device_))
            .first;
  }
  // The map holds pointers, so references handed out earlier stay valid as more stores are opened.
  return *found->second;
}

}  // namespace lockroom

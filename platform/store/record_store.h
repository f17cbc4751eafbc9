#pragma once

// What every form of the local store shares: the record held in memory, and its encoding for
// the device. Each form says how a record reaches its device and how it is cleared there.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/local_store.h"
#include "platform/store/stored_value.h"

namespace lockroom {

class RecordStore : public LocalStore {
 public:
  std::optional<StoreValue> get(std::string_view key) const override;
  void set(std::string_view key, StoreValue value) override;
  std::vector<std::string> keys() const override;
  bool hasRecord() const override { return !record_.empty(); }

 protected:
  using Rows = std::vector<std::pair<std::string, std::string>>;

  // The record as key and text rows, or nullopt (reported, naming `saving`) when a key or value
  // could not be read back once written: the device then keeps its previous record whole.
  std::optional<Rows> encodeForSaving(const std::string& saving) const;

  StoreRecord record_;
};

}  // namespace lockroom

#pragma once

// Named key-value records kept on the device. Values are numbers, texts and lists nested to any
// depth, held as JSON values. A store keeps its record in memory; flush() writes the whole record
// to the device in one transaction.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lockroom {

using StoreValue = nlohmann::json;

class LocalStore {
 public:
  virtual ~LocalStore() = default;
  virtual std::optional<StoreValue> get(std::string_view key) const = 0;
  virtual void set(std::string_view key, StoreValue value) = 0;
  virtual std::vector<std::string> keys() const = 0;
  // Holds at least one key.
  virtual bool hasRecord() const = 0;
  // Removes every key, on the device too.
  virtual void clear() = 0;
  // Writes what the store holds to the device now. The result is not examined by the game.
  virtual bool flush() = 0;
};

class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // The store of that name; the same object for the same name for the provider's lifetime.
  virtual LocalStore& open(std::string_view name) = 0;
};

}  // namespace lockroom

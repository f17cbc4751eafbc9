/*
 * Keeps one store's values in memory and turns them into text rows for a save, all or none: the
 * first key or value found over the limits ends the encoding, so a caller never gets part of a
 * record.
 */
#include "platform/store/record_store.h"

#include "platform/store/store_report.h"

namespace lockroom {

std::optional<StoreValue> RecordStore::get(std::string_view key) const {
  const auto found = record_.find(key);
  if (found == record_.end()) {
    return std::nullopt;
  }
  // A copy: changing it leaves the record as it was until set is called.
  return found->second;
}

void RecordStore::set(std::string_view key, StoreValue value) {
  record_.insert_or_assign(std::string(key), std::move(value));
}

std::vector<std::string> RecordStore::keys() const {
  std::vector<std::string> names;
  names.reserve(record_.size());
  for (const auto& entry : record_) {
    names.push_back(entry.first);
  }
  return names;
}

std::optional<RecordStore::Rows> RecordStore::encodeForSaving(const std::string& saving) const {
  Rows rows;
  rows.reserve(record_.size());
  for (const auto& [key, value] : record_) {
    std::string text = encodeStoredValue(value);
    std::string problem;
    if (key.size() > kMaxStoredKeyBytes) {
      problem = "key " + quotedName(key) + " is too long";
    } else if (!withinStoredLimits(text, problem)) {
      // The prefix also keeps problem non-empty, which the test below takes as the sign of
      // failure.
      problem = "value of key " + quotedName(key) + " " + problem;
    }
    if (!problem.empty()) {
      reportStoreProblem("cannot save " + saving + ": the " + problem);
      return std::nullopt;
    }
    rows.emplace_back(key, std::move(text));
  }
  return rows;
}

}  // namespace lockroom

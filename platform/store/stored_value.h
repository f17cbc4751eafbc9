#pragma once

// The text form of a stored value, shared by every store provider so that a value comes back from
// any of them exactly as it would from the device.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/local_store.h"

namespace lockroom {

// A store's record: key to value.
using StoreRecord = std::map<std::string, StoreValue, std::less<>>;

// Stored text beyond these limits is neither written nor read: a game record needs a few kilobytes
// and two levels of lists.
inline constexpr std::size_t kMaxStoredValueBytes = std::size_t{1} << 20;
inline constexpr int kMaxStoredValueDepth = 64;
inline constexpr std::size_t kMaxStoredKeyBytes = 1024;

// Compact JSON text. Texts that are not valid UTF-8 have the bad bytes replaced and numbers that
// JSON cannot hold (NaN, infinities) become null, so that encoding never fails.
std::string encodeStoredValue(const StoreValue& value);

// Whether `text` is within the length and nesting limits; if not, `problem` says how it is not.
bool withinStoredLimits(std::string_view text, std::string& problem);

// The value held by `text`, or nothing with `problem` saying why it was refused (too long, nested
// too deeply, not valid JSON).
std::optional<StoreValue> decodeStoredValue(std::string_view text, std::string& problem);

}  // namespace lockroom

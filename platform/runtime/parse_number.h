#pragma once

// Whole numbers read from text without exceptions, for game code that reads numbers out of
// names and art: the whole text must be the number and fit the type, or there is no number.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace lockroom {

template <class T>
std::optional<T> parseWhole(std::string_view text, int base = 10) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace lockroom

#pragma once

// Numbers read from text without exceptions, for game code that reads numbers out of names and
// art and for the driver's scripts: the whole text must be the number and fit the type, or
// there is no number.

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

// A finite decimal number, written as `-12`, `0.5`, `.5`, `5.` or `1e-3`: an optional minus, digits
// with an optional point, an optional exponent; nothing before or after it, no plus sign, no
// hexadecimal, no infinity. The nearest double, whatever the process's locale; none when it is
// out of a double's range.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace lockroom

#include "platform/runtime/parse_number.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace lockroom {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Where the digits from `at` end.
std::size_t digitsFrom(std::string_view s, std::size_t at) {
  while (at < s.size() && isDigit(s[at])) ++at;
  return at;
}

// Whether `s` is exactly a number of the grammar parseDecimal takes; where its point is, if it
// has one.
bool wellFormed(std::string_view s, std::size_t& point) {
  std::size_t at = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t whole = digitsFrom(s, at);
  std::size_t digits = whole - at;
  at = whole;
  point = std::string_view::npos;
  if (at < s.size() && s[at] == '.') {
    point = at;
    const std::size_t fraction = digitsFrom(s, at + 1);
    digits += fraction - at - 1;
    at = fraction;
  }
  if (digits == 0) return false;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    const std::size_t exponent = digitsFrom(s, at);
    if (exponent == at) return false;
    at = exponent;
  }
  return at == s.size();
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  // The grammar is checked here; strtod only converts, correctly rounded. It reads the point of
  // the C library's current locale, so the number is handed to it with that one.
  std::size_t point = 0;
  if (!wellFormed(text, point)) return std::nullopt;
  std::string number(text);
  if (point != std::string_view::npos) {
    const char* localPoint = std::localeconv()->decimal_point;
    number.replace(point, 1, localPoint && *localPoint ? localPoint : ".");
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace lockroom

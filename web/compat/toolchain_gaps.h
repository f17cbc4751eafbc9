#pragma once

// What the game uses of C++20 that Debian's Emscripten (clang 14 and its libc++) lacks or gets
// wrong: the range algorithms, std::to_chars and std::from_chars of a double, and consteval
// constructors in constant initialisers, which crash clang 14's code generation. The web build
// includes this before every C++ file; with a newer toolchain it adds nothing.

#ifdef __cplusplus
// Clang 14 crashes on a consteval constructor called in an aggregate's initialiser; as constexpr
// the same code compiles and gives the same values. What consteval also proves (a number outside
// the declared ones fails to compile) is proved by the desktop build.
#if defined(__clang__) && __clang_major__ < 15
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#define consteval constexpr
#pragma clang diagnostic pop
#endif

#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace std::ranges {

namespace lockroom_compat {
// f(projection(element)) for the algorithms that take a projection.
template <class Pred, class Proj>
auto projected(Pred& pred, Proj& proj) {
  return [&](auto&& e) -> bool { return std::invoke(pred, std::invoke(proj, std::forward<decltype(e)>(e))); };
}
}  // namespace lockroom_compat

inline constexpr struct {
  template <class R, class Pred, class Proj = std::identity>
  bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::any_of(std::begin(r), std::end(r), lockroom_compat::projected(pred, proj));
  }
} any_of{};

inline constexpr struct {
  template <class R, class Pred, class Proj = std::identity>
  bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::none_of(std::begin(r), std::end(r), lockroom_compat::projected(pred, proj));
  }
} none_of{};

inline constexpr struct {
  template <class R, class Pred, class Proj = std::identity>
  auto operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::count_if(std::begin(r), std::end(r), lockroom_compat::projected(pred, proj));
  }
} count_if{};

inline constexpr struct {
  template <class R, class Pred, class Proj = std::identity>
  auto operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::find_if(std::begin(r), std::end(r), lockroom_compat::projected(pred, proj));
  }
} find_if{};

inline constexpr struct {
  template <class R, class T, class Proj = std::identity>
  auto operator()(R&& r, const T& value, Proj proj = {}) const {
    return std::find_if(std::begin(r), std::end(r),
                        [&](auto&& e) { return std::invoke(proj, std::forward<decltype(e)>(e)) == value; });
  }
} find{};

inline constexpr struct {
  template <class R, class Comp = std::less<>, class Proj = std::identity>
  auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::sort(std::begin(r), std::end(r), [&](auto&& a, auto&& b) {
      return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
    return std::end(r);
  }
} sort{};

}  // namespace std::ranges

namespace std {

// The shortest text that reads back as the same double, as std::to_chars gives it ("%g"-like
// forms of at most 17 significant digits, tried from the shortest).
inline to_chars_result to_chars(char* first, char* last, double v) {
  char buf[64];
  int n = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc{}};
}

// A double in std::from_chars's general form: an optional '-', digits with an optional point
// and exponent, or inf, infinity and nan; no blanks, no '+', no hexadecimal.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  auto word = [&](const char* w) {
    const size_t n = std::strlen(w);
    if (static_cast<size_t>(last - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (lower(p[i]) != w[i]) return false;
    return true;
  };
  const char* end = nullptr;
  if (word("infinity")) {
    end = p + 8;
  } else if (word("inf")) {
    end = p + 3;
  } else if (word("nan")) {
    end = p + 3;
  } else {
    const char* q = p;
    auto digits = [&] {
      const char* s = q;
      while (q != last && *q >= '0' && *q <= '9') ++q;
      return q != s;
    };
    bool any = digits();
    if (q != last && *q == '.') {
      ++q;
      any = digits() || any;
    }
    if (!any) return {first, errc::invalid_argument};
    if (q != last && (*q == 'e' || *q == 'E')) {
      const char* mark = q++;
      if (q != last && (*q == '+' || *q == '-')) ++q;
      if (!digits()) q = mark;
    }
    end = q;
  }
  const string text(first, end);
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0)) return {end, errc::result_out_of_range};
  value = v;
  return {end, errc{}};
}

}  // namespace std

#endif
#endif

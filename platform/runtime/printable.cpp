/*
 * Copies text byte by byte, replacing control and caller-chosen bytes with four-character escapes.
 */
#include "platform/runtime/printable.h"

#include <cstdio>

namespace lockroom {

std::string printable(std::string_view text, std::string_view alsoEscaped) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes would be negative, pass the 0x20 test and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || alsoEscaped.find(c) != std::string_view::npos) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace lockroom

// The driver's script parser on any text: it either parses or names the bad line, within its
// limits, and never crashes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lockroom::ParsedScript parsed = lockroom::parseScript(text, "fuzz.txt");
  if (parsed.error && !parsed.script.commands.empty()) __builtin_trap();  // a bad script runs nothing
  return 0;
}

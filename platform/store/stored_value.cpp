#include "platform/store/stored_value.h"

#include <algorithm>

namespace lockroom {
namespace {

// Deepest nesting of lists and objects, counted without parsing; brackets inside texts do not
// count. Exact for valid JSON, which is all that matters: anything else fails the parse.
int nestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inText = false;
  bool escaped = false;
  for (const char c : text) {
    if (inText) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::string encodeStoredValue(const StoreValue& value) {
  return value.dump(-1, ' ', false, StoreValue::error_handler_t::replace);
}

bool withinStoredLimits(std::string_view text, std::string& problem) {
  if (text.size() > kMaxStoredValueBytes) {
    problem = "is " + std::to_string(text.size()) + " bytes long, over the limit of " +
              std::to_string(kMaxStoredValueBytes);
    return false;
  }
  // Checked before parsing, so that a deep value is never built.
  if (const int depth = nestingDepth(text); depth > kMaxStoredValueDepth) {
    problem = "is nested " + std::to_string(depth) + " levels deep, over the limit of " +
              std::to_string(kMaxStoredValueDepth);
    return false;
  }
  return true;
}

std::optional<StoreValue> decodeStoredValue(std::string_view text, std::string& problem) {
  if (!withinStoredLimits(text, problem)) {
    return std::nullopt;
  }
  StoreValue value = StoreValue::parse(text, nullptr, false);
  if (value.is_discarded()) {
    problem = "is not valid JSON";
    return std::nullopt;
  }
  return value;
}

}  // namespace lockroom

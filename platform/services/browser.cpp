#include "platform/services/browser.h"

#include <cctype>
#include <string>

namespace lockroom {

bool isWebAddress(std::string_view url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
  if (!scheme) return false;
  // Control characters and spaces never belong in an address that we hand on.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  const auto rest = url.substr(url.find("//") + 2);
  return !rest.empty() && rest.front() != '/';
}

}  // namespace lockroom

/*
 * Checks names and finds near misses for error messages. A hint flows from didYouMean through
 * closestName to editDistance, which scores one candidate at a time. Nothing is kept between
 * calls, and an empty string stands for "no problem" or "no hint", so callers can append a hint
 * without testing it.
 */
#include "platform/art/art_names.h"

#include <algorithm>
#include <cctype>

namespace lockroom {

namespace {

bool sameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Edits between two names, ignoring case; swapping two neighbours counts as one edit, the
// commonest slip of the keyboard.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // A flat table with w columns per row: at(i, j) holds the distance between the first i letters
  // of `a` and the first j of `b`.
  const std::size_t w = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * w);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * w + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = sameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      // For "mian" against "main", i = 3 and j = 3 find the crossed pair and take at(1, 1) + 1 =
      // 1, where the three plain edits give 2.
      if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::string nameProblem(std::string_view name, bool isLabel) {
  if (name.empty()) return "name is empty";
  if (name.find_first_of("/@") != std::string_view::npos) return "name may not contain '/' or '@'";
  if (isLabel && std::all_of(name.begin(), name.end(),
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return "a label may not be a number";
  return {};
}

std::string closestName(std::string_view name, const std::vector<std::string>& candidates) {
  // Allow one slip in short names and two in longer ones.
  const std::size_t allowed = name.size() < 5 ? 1 : 2;
  std::string best;
  // Starting one past the limit lets a single strict comparison enforce the limit and keep the
  // earlier of two equally close candidates.
  std::size_t bestDistance = allowed + 1;
  for (const auto& c : candidates) {
    const std::size_t d = editDistance(name, c);
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  const auto best = closestName(name, candidates);
  return best.empty() ? std::string{} : "; did you mean \"" + best + "\"?";
}

}  // namespace lockroom

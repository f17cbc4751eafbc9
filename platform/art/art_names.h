#pragma once

// Rules and hints for the names an art document gives: symbols, instances, labels.

#include <string>
#include <string_view>
#include <vector>

namespace lockroom {

// Why `name` cannot name a symbol, an instance or a label; empty if it can. Names are used in
// clip paths ("m3/m3_1") and in requirement paths ("Main@a1/mainloadmc"), so they may not hold
// '/' or '@'; a label may not be a bare number, which such a path reads as a frame.
std::string nameProblem(std::string_view name, bool isLabel = false);

// The candidate closest to `name` if it is a likely typo of it (a small edit distance); empty
// otherwise.
std::string closestName(std::string_view name, const std::vector<std::string>& candidates);

// "; did you mean "x"?" or empty, for appending to a message.
std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace lockroom

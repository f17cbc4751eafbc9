#pragma once

// Strict JSON reading for art documents: the parse position of a syntax error, and duplicate
// keys (which a plain parse would silently merge) reported by their place in the document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art/art_loader.h"

namespace lockroom {

// Keeps the document's order, so that errors follow the order an artist reads.
using ArtJson = nlohmann::ordered_json;

// Objects and arrays inside one another, at most; the game's documents need fewer than ten.
inline constexpr int kMaxArtNesting = 64;

// Parses `text`; on a syntax error, or nesting deeper than kMaxArtNesting, adds one error and
// returns nothing. Duplicate keys are errors too, but the document is still returned (the later
// value wins).
std::optional<ArtJson> parseArtJson(std::string_view text, const std::string& document,
                                    std::vector<ArtError>& errors);

}  // namespace lockroom

#pragma once

// Clip paths as scripts write them: instance names from the main clip down, separated by '/';
// "." is the main clip itself.

#include <string>
#include <string_view>

#include "platform/runtime/clip.h"

namespace lockroom {

struct PathLookup {
  Clip* clip = nullptr;
  std::string missing;  // when clip is null: the first segment that is not there, and where
};

// Resolves `path` on the current frames, from `root`.
PathLookup resolveClipPath(Clip* root, std::string_view path);

// What a tap reached, for messages: the clip's path, and the picture it hit if that has no name.
std::string describeHit(const Clip& hit);

// Numbers as a script writes them: 12, 12.5, -3.25.
std::string formatNumber(double v);

}  // namespace lockroom

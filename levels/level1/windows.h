#pragma once

// Level 1's three inspect windows: the sealed music sheet (item 12), the wooden box (item 6)
// and the screwed tin (item 9).

#include <vector>

#include "level/window_patterns.h"

namespace lockroom {

const std::vector<WindowPattern>& level1Windows();

}  // namespace lockroom

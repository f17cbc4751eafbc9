#pragma once

// Level 1's three inspect windows: the sealed music sheet (item 12), the wooden box (item 6)
// and the screwed tin (item 9).

#include <vector>

#include "level/close_up.h"

namespace lockroom {

std::vector<InspectWindow> level1Windows();

}  // namespace lockroom

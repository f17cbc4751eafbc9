#pragma once

// Level 2's ten inspect windows: the glass flask, the journal, the envelope, the pouch, the
// walnut, the torch, the wired crate, the mason jar, the photo and the plant tag.

#include <vector>

#include "level/close_up.h"

namespace lockroom {

std::vector<InspectWindow> level2Windows();

}  // namespace lockroom

#pragma once

#include <string>

namespace lockroom {

// Reports a problem of the art or of the code's use of it on standard error, once per distinct
// message, so that a fault repeated every frame does not flood the log.
void reportOnce(const std::string& message);

}  // namespace lockroom

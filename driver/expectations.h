#pragma once

// Whether an expectation of a script holds in a session, and what was found instead.

#include <string>

#include "driver/app_session.h"
#include "driver/script.h"

namespace lockroom {

struct CheckResult {
  bool holds = false;
  std::string found;  // what the session shows, for the failure message
};

CheckResult checkExpectation(const Expectation& e, AppSession& session);

}  // namespace lockroom

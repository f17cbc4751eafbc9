#include "platform/runtime/faults.h"

#include "platform/runtime/report.h"

namespace lockroom {

std::string describeException(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "something that is not a std::exception";
  }
}

void FaultLog::record(std::string running, std::exception_ptr error) {
  ++count_;
  last_ = Fault{std::move(running), describeException(error)};
  // Once per distinct fault: a timer that throws on every tick is reported once.
  reportOnce(last_.running + " threw an exception (" + last_.error + "); the game goes on");
}

}  // namespace lockroom

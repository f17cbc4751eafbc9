#pragma once

// What happens when game code throws. Every piece of game code runs from a frame action, a tap
// or press handler, a timer, a delay, a tween's completion or an event the front end delivers;
// an exception from one of them ends that piece only. It is reported once on standard error,
// naming what was running, the step goes on with what comes next, and so does the game.

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

namespace lockroom {

struct Fault {
  std::string running;  // what was running: "the tap handler of Clip1/c2", "a delay of 500 ms"...
  std::string error;    // the exception's message
};

class FaultLog {
 public:
  // Runs fn; an exception from it is recorded with describe() and goes no further.
  template <class Fn, class Describe>
  void shield(Fn&& fn, Describe&& describe) {
    try {
      std::forward<Fn>(fn)();
    } catch (...) {
      record(describe(), std::current_exception());
    }
  }

  std::size_t count() const { return count_; }
  const Fault& last() const { return last_; }  // meaningful once count() > 0

 private:
  void record(std::string running, std::exception_ptr error);

  std::size_t count_ = 0;
  Fault last_;
};

// "boom" for a std::exception whose what() is "boom"; a fixed text for anything else thrown.
std::string describeException(const std::exception_ptr& error);

}  // namespace lockroom

#pragma once

// A tap or press handler that knows who it is. Wiring the same handler to a clip twice must
// change nothing, so handlers compare equal when they name the same owner and the same function,
// the way a bound method compares in a runtime with closures.

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/runtime/geometry.h"

namespace lockroom {

class Clip;

struct TapEvent {
  Clip& target;   // the clip the hit test found
  Clip& current;  // the clip whose handler runs
  Point point;    // where the finger is, in stage coordinates
};

class Handler {
 public:
  using Fn = std::function<void(TapEvent&)>;

  // A member function of `owner`, taking the event or nothing.
  template <class T>
  Handler(T* owner, void (T::*fn)(TapEvent&)) : owner_(owner), key_(keyOf(fn)) {
    call_ = [owner, fn](TapEvent& e) { (owner->*fn)(e); };
  }
  template <class T>
  Handler(T* owner, void (T::*fn)()) : owner_(owner), key_(keyOf(fn)) {
    call_ = [owner, fn](TapEvent&) { (owner->*fn)(); };
  }
  // Any callable under an explicit identity (owner, name).
  Handler(const void* owner, std::string name, Fn fn)
      : owner_(owner), key_(std::move(name)), call_(std::move(fn)) {}

  void operator()(TapEvent& e) const { call_(e); }
  bool operator==(const Handler& o) const { return owner_ == o.owner_ && key_ == o.key_; }

 private:
  template <class M>
  static std::string keyOf(M fn) {
    std::string key(typeid(M).name());
    key.push_back('#');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &fn, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
  }

  const void* owner_;
  std::string key_;
  Fn call_;
};

}  // namespace lockroom

#pragma once

#include <string_view>

namespace lockroom {

// Library sounds by class name ("Button", "bgSound").
class SoundService {
 public:
  virtual ~SoundService() = default;
  // Creates the named library sound and plays it from its start, `loops` times in a row.
  // An unknown name plays nothing.
  virtual void play(std::string_view name, int loops = 1) = 0;
  virtual void stopAll() = 0;
};

}  // namespace lockroom

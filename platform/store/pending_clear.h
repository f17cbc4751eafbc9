#pragma once

// A clear that could not be made on the device (a full disk) is remembered beside the database
// in a file of no bytes, which needs no room on the disk: the next start clears the store
// before reading it, so that a finished level's old record is never offered to continue.

#include <string>
#include <string_view>

namespace lockroom {

class PendingClear {
 public:
  PendingClear(const std::string& databasePath, std::string_view store);

  bool pending() const;
  // Leaves the mark; false, with the reason, when it cannot be made.
  bool mark(std::string& error) const;
  // The store's record on the device is gone or replaced: the mark is not needed any more.
  void drop() const;

 private:
  std::string path_;
};

}  // namespace lockroom

#pragma once

// The stores of the page: the SQLite stores of the data folder, each write of which is followed
// by a copy of the whole folder into the browser's storage (data_folder.h), so that a save is
// kept once the page is gone.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/store/local_store.h"

namespace lockroom {

class DurableStores : public StoreProvider {
 public:
  // `written` runs after every flush and clear of any store, once the write is on the folder.
  DurableStores(StoreProvider& folder, std::function<void()> written);
  ~DurableStores() override;
  LocalStore& open(std::string_view name) override;

 private:
  class Store;
  StoreProvider& folder_;
  std::function<void()> written_;
  std::map<std::string, std::unique_ptr<Store>, std::less<>> stores_;
};

}  // namespace lockroom

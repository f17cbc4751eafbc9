/*
 * Wraps each store of the folder so that flush and clear also run the callback, while reads and
 * sets go straight to the inner store.
 */
#include "web/durable_stores.h"

namespace lockroom {

class DurableStores::Store : public LocalStore {
 public:
  Store(LocalStore& inner, const std::function<void()>& written) : inner_(inner), written_(written) {}
  std::optional<StoreValue> get(std::string_view key) const override { return inner_.get(key); }
  void set(std::string_view key, StoreValue value) override { inner_.set(key, std::move(value)); }
  std::vector<std::string> keys() const override { return inner_.keys(); }
  bool hasRecord() const override { return inner_.hasRecord(); }
  void clear() override {
    inner_.clear();
    written_();
  }
  bool flush() override {
    const bool ok = inner_.flush();
    // Runs even when the flush failed; the caller still gets the inner store's result.
    written_();
    return ok;
  }

 private:
  LocalStore& inner_;
  // A reference to the provider's own callback, so a Store must not outlive the DurableStores that
  // owns it.
  const std::function<void()>& written_;
};

DurableStores::DurableStores(StoreProvider& folder, std::function<void()> written)
    : folder_(folder), written_(std::move(written)) {}

DurableStores::~DurableStores() = default;

LocalStore& DurableStores::open(std::string_view name) {
  // A name opened again gets the same wrapper.
  auto it = stores_.find(name);
  if (it == stores_.end())
    it = stores_.emplace(std::string(name), std::make_unique<Store>(folder_.open(name), written_)).first;
  return *it->second;
}

}  // namespace lockroom

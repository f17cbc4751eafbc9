#pragma once

// A cache bounded by bytes: when its entries together hold more than the budget, those used
// least recently go first. Entries used since the last trim (what the current frame shows) are
// never evicted, so a frame that needs more than the budget still draws whole.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace lockroom {

// Value must have `std::size_t bytes() const`; Less orders keys, and with `is_transparent` lets
// lookups take other types of key.
template <class Key, class Value, class Less = std::less<>>
class LruCache {
 public:
  explicit LruCache(std::size_t budget) : budget_(budget) {}

  // Called with each entry that trim or makeRoom evicts, before it goes (what it holds may be
  // taken from it); not for entries erased, replaced or cleared.
  void onEvict(std::function<void(const Key&, Value&)> evicted) { evicted_ = std::move(evicted); }

  // The entry, marked as used now; nullptr when there is none. `key` may be of any type that
  // compares with Key.
  template <class K>
  Value* find(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->used = generation_;
    return &it->second->value;
  }
  // The entry without marking it used; `key` may be of any type that compares with Key.
  template <class K>
  const Value* peek(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->value;
  }
  // Calls go(key, value) on the entries from the first whose key is not less than `from`, in
  // the order of the keys, until it returns false (keys that share a first part lie together).
  // Nothing is marked used.
  template <class K, class Fn>
  void scanFrom(const K& from, Fn&& go) {
    for (auto it = index_.lower_bound(from); it != index_.end(); ++it)
      if (!go(it->first, it->second->value)) return;
  }
  // Adds or replaces the entry, marked as used now.
  Value& put(const Key& key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    order_.push_front(Entry{key, std::move(value), generation_});
    index_.emplace(key, order_.begin());
    return order_.front().value;
  }
  void erase(const Key& key) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
  }

  // Evicts entries not used since the last trim, least recently used first, until the total
  // is within the budget; then starts a new round of use. The number evicted.
  std::size_t trim() {
    std::size_t total = bytes(), evicted = 0;
    while (total > budget_ && !order_.empty() && order_.back().used != generation_) {
      total -= order_.back().value.bytes();
      evictLast();
      ++evicted;
    }
    ++generation_;
    return evicted;
  }
  // Evicts entries until `room` more bytes fit in the budget, never those used in this round or
  // the last (what the last frame showed); whether the room is there.
  bool makeRoom(std::size_t room) {
    std::size_t total = bytes();
    while (total + room > budget_ && !order_.empty() && order_.back().used + 1 < generation_) {
      total -= order_.back().value.bytes();
      evictLast();
    }
    return total + room <= budget_;
  }

  void clear() {
    order_.clear();
    index_.clear();
  }

  std::size_t bytes() const {
    std::size_t total = 0;
    for (const auto& e : order_) total += e.value.bytes();
    return total;
  }
  std::size_t size() const { return order_.size(); }
  std::size_t budget() const { return budget_; }
  // A new budget; entries beyond it go at the next trim.
  void setBudget(std::size_t budget) { budget_ = budget; }
  // Every entry, most recently used first.
  template <class Fn>
  void forEach(Fn&& fn) {
    for (auto& e : order_) fn(e.key, e.value);
  }

 private:
  void evictLast() {
    if (evicted_) evicted_(order_.back().key, order_.back().value);
    index_.erase(order_.back().key);
    order_.pop_back();
  }

  struct Entry {
    Key key;
    Value value;
    std::uint64_t used;
  };
  std::size_t budget_;
  std::uint64_t generation_ = 0;
  std::list<Entry> order_;
  std::map<Key, typename std::list<Entry>::iterator, Less> index_;
  std::function<void(const Key&, Value&)> evicted_;
};

}  // namespace lockroom

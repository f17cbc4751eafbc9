#pragma once

// Flags (entries of HIT_ARR) and items (icons md<n>, pickups obj<n>_0) as two types that cannot
// be passed for each other, and the declaration a level makes of its own.
//
// The runtime works with FlagId and ItemId. Content names a flag or an item through its level's
// declared types: a DeclaredFlag or DeclaredItem is made only at compile time and only for a
// number the level declares, and becomes a FlagId or ItemId by itself. A bare number converts
// to neither, so a rule that names a flag where an item belongs, a number in place of a
// declared flag, or a number beyond the level's flags or items fails to compile.

#include <compare>
#include <string>

namespace lockroom {

// A flag number, or none (0).
class FlagId {
 public:
  constexpr FlagId() = default;
  constexpr explicit FlagId(int number) : number_(number) {}
  constexpr int number() const { return number_; }
  constexpr bool none() const { return number_ == 0; }
  constexpr auto operator<=>(const FlagId&) const = default;

 private:
  int number_ = 0;
};

// An item number, or none (0).
class ItemId {
 public:
  constexpr ItemId() = default;
  constexpr explicit ItemId(int number) : number_(number) {}
  constexpr int number() const { return number_; }
  constexpr bool none() const { return number_ == 0; }
  constexpr auto operator<=>(const ItemId&) const = default;

 private:
  int number_ = 0;
};

inline std::string describe(FlagId f) { return "flag " + std::to_string(f.number()); }
inline std::string describe(ItemId i) { return "item " + std::to_string(i.number()); }
// Where item n lies before it is taken: the clip obj<n>_0.
inline std::string pickupName(ItemId i) { return "obj" + std::to_string(i.number()) + "_0"; }

namespace declared {
// Called only when a declared number is out of its level's range: being no constexpr function,
// it makes the compiler stop at the declaration that names the number.
inline void flagNotDeclaredByThisLevel() {}
inline void itemNotDeclaredByThisLevel() {}
}  // namespace declared

// Flags 1 .. Count of the level `Level` (a tag type); HIT_ARR holds Entries of them, the ones
// beyond Count never set or read.
template <class Level, int Count, int Entries = Count>
class DeclaredFlag {
  static_assert(Count >= 1 && Entries >= Count, "a level's HIT_ARR holds at least its declared flags");

 public:
  static constexpr int kCount = Count;
  static constexpr int kEntries = Entries;

  consteval explicit DeclaredFlag(int number) : number_(number) {
    if (number < 1 || number > Count) declared::flagNotDeclaredByThisLevel();
  }
  constexpr operator FlagId() const { return FlagId(number_); }  // NOLINT: the declared value is the flag
  constexpr int number() const { return number_; }

 private:
  int number_;
};

// Items 1 .. Count of the level `Level` (a tag type): icons md1 .. md<Count>.
template <class Level, int Count>
class DeclaredItem {
  static_assert(Count >= 1, "a level has items");

 public:
  static constexpr int kCount = Count;

  consteval explicit DeclaredItem(int number) : number_(number) {
    if (number < 1 || number > Count) declared::itemNotDeclaredByThisLevel();
  }
  constexpr operator ItemId() const { return ItemId(number_); }  // NOLINT: the declared value is the item
  constexpr int number() const { return number_; }

 private:
  int number_;
};

}  // namespace lockroom

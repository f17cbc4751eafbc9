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

// What a number counts: a flag or an item.
struct FlagKind {
  static constexpr const char* kWord = "flag";
  // Called only for a declared number out of its level's range: being no constexpr function,
  // it makes the compiler stop at the declaration that names the number.
  static void notDeclaredByThisLevel() {}
};
struct ItemKind {
  static constexpr const char* kWord = "item";
  static void notDeclaredByThisLevel() {}
};

// A flag's or an item's number, or none (0); the two kinds do not convert into each other.
template <class Kind>
class NumberOf {
 public:
  constexpr NumberOf() = default;
  constexpr explicit NumberOf(int number) : number_(number) {}
  constexpr int number() const { return number_; }
  constexpr bool none() const { return number_ == 0; }
  constexpr auto operator<=>(const NumberOf&) const = default;

 private:
  int number_ = 0;
};

using FlagId = NumberOf<FlagKind>;
using ItemId = NumberOf<ItemKind>;

// "flag 7", "item 22".
template <class Kind>
std::string describe(NumberOf<Kind> n) {
  return std::string(Kind::kWord) + " " + std::to_string(n.number());
}
// Where item n lies before it is taken: the clip obj<n>_0.
inline std::string pickupName(ItemId i) { return "obj" + std::to_string(i.number()) + "_0"; }

// The numbers 1 .. Count of one kind that the level `Level` (a tag type) declares; of flags,
// HIT_ARR holds Entries, the ones beyond Count never set or read. Made only while compiling.
template <class Kind, class Level, int Count, int Entries = Count>
class Declared {
  static_assert(Count >= 1 && Entries >= Count, "a level declares its numbers, and holds at least as many");

 public:
  static constexpr int kCount = Count;
  static constexpr int kEntries = Entries;

  consteval explicit Declared(int number) : number_(number) {
    if (number < 1 || number > Count) Kind::notDeclaredByThisLevel();
  }
  constexpr operator NumberOf<Kind>() const { return NumberOf<Kind>(number_); }  // NOLINT: the declared value is the number
  constexpr int number() const { return number_; }

 private:
  int number_;
};

template <class Level, int Count, int Entries = Count>
using DeclaredFlag = Declared<FlagKind, Level, Count, Entries>;
template <class Level, int Count>
using DeclaredItem = Declared<ItemKind, Level, Count>;

}  // namespace lockroom

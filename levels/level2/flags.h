#pragma once

// Level 2's flags (HIT_ARR), by what sets them.

#include "level/flags_and_items.h"

namespace lockroom::level2 {

// Level 2's own flags and items: a number beyond them, or one of another kind, fails to
// compile where a declaration names it.
struct Level2Numbers;
// HIT_ARR holds 50 entries: flags 44 to 50 are never set or read and stay 0.
using Flag = DeclaredFlag<Level2Numbers, 43, 50>;
using Item = DeclaredItem<Level2Numbers, 32>;  // md1 .. md32

}  // namespace lockroom::level2

namespace lockroom::level2::flag {

inline constexpr Flag kBenchLockOpen{1};    // scene 1 m1's wheel lock
inline constexpr Flag kItem10Used{2};       // scene 1 m2
inline constexpr Flag kItem18Used{3};       // scene 1 m3
inline constexpr Flag kBenchDrawerOpen{4};  // scene 1 m3's tap
inline constexpr Flag kItem19Used{5};       // scene 1 m3; the gate of scene 2 m5's lock
inline constexpr Flag kItem14Used{6};       // scene 1 m4; the gate of scene 3 m2's lock
inline constexpr Flag kItem12Used{7};       // scene 1 m5
inline constexpr Flag kItem4Used{8};        // scene 2 m1
inline constexpr Flag kItem25Used{9};       // scene 2 m1
inline constexpr Flag kItem26Used{10};      // scene 2 m2
inline constexpr Flag kItem15Used{11};      // scene 2 m4
inline constexpr Flag kCabinetLockOpen{12}; // scene 2 m5's wheel lock
inline constexpr Flag kItem13Used{13};      // scene 2 m6, the way out
inline constexpr Flag kExitViewClosed{14};  // scene 2 m6's inner clip has reached its end
inline constexpr Flag kEndingStarted{15};   // the ending animation runs
inline constexpr Flag kShelfLockOpen{16};   // scene 3 m1's wheel lock
inline constexpr Flag kItem30Placed{17};    // scene 3 m2
inline constexpr Flag kItem31Placed{18};    // scene 3 m2
inline constexpr Flag kBothPlaced{19};      // scene 3 m2
inline constexpr Flag kSeedLockOpen{20};    // scene 3 m2's wheel lock
inline constexpr Flag kSeedBoxOpen{21};     // scene 3 m3's tap
inline constexpr Flag kItem21Used{22};      // scene 4 m1
inline constexpr Flag kItem1Used{23};       // scene 4 m3
inline constexpr Flag kItem29Used{24};      // scene 4 m4
inline constexpr Flag kItem6Used{25};       // scene 4 m4
inline constexpr Flag kTableDrawerOpen{26}; // scene 4 m4's tap
inline constexpr Flag kItem9Used{27};       // scene 4 m5
inline constexpr Flag kItem23Used{28};      // scene 5 m2
inline constexpr Flag kPumpCoverOpen{29};   // scene 5 m2's tap
inline constexpr Flag kPumpLockOpen{30};    // scene 5 m3's wheel lock
inline constexpr Flag kSeedSown{31};        // inspect window 1, the flask
inline constexpr Flag kFlowerWatered{32};   // inspect window 1; the gate of scene 4 m2's choice
inline constexpr Flag kJournalRead{33};     // inspect window 2; the gate of scene 5 m4's order
inline constexpr Flag kEnvelopeOpen{34};    // inspect window 3
inline constexpr Flag kPouchOpen{35};       // inspect window 4
inline constexpr Flag kWalnutOpen{36};      // inspect window 5
inline constexpr Flag kTorchLit{37};        // inspect window 6; the gate of scene 1 m1's lock
inline constexpr Flag kCrateOpen{38};       // inspect window 7
inline constexpr Flag kJarOpen{39};         // inspect window 8
inline constexpr Flag kPhotoSeen{40};       // inspect window 9; the gate of scene 5 m3's lock
inline constexpr Flag kPlantTagSeen{41};    // inspect window 10; the gate of scene 3 m1's lock
inline constexpr Flag kLeafChosen{42};      // scene 4 m2's choice
inline constexpr Flag kPumpOrderSolved{43}; // scene 5 m4's order puzzle

}  // namespace lockroom::level2::flag

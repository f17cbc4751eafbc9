#pragma once

// Level 2's flags (HIT_ARR), by what sets them.

namespace lockroom::level2::flag {

inline constexpr int kBenchLockOpen = 1;       // scene 1 m1's wheel lock
inline constexpr int kItem10Used = 2;          // scene 1 m2
inline constexpr int kItem18Used = 3;          // scene 1 m3
inline constexpr int kBenchDrawerOpen = 4;     // scene 1 m3's tap
inline constexpr int kItem19Used = 5;          // scene 1 m3; the gate of scene 2 m5's lock
inline constexpr int kItem14Used = 6;          // scene 1 m4; the gate of scene 3 m2's lock
inline constexpr int kItem12Used = 7;          // scene 1 m5
inline constexpr int kItem4Used = 8;           // scene 2 m1
inline constexpr int kItem25Used = 9;          // scene 2 m1
inline constexpr int kItem26Used = 10;         // scene 2 m2
inline constexpr int kItem15Used = 11;         // scene 2 m4
inline constexpr int kCabinetLockOpen = 12;    // scene 2 m5's wheel lock
inline constexpr int kItem13Used = 13;         // scene 2 m6, the way out
inline constexpr int kExitViewClosed = 14;     // scene 2 m6's inner clip has reached its end
inline constexpr int kEndingStarted = 15;      // the ending animation runs
inline constexpr int kShelfLockOpen = 16;      // scene 3 m1's wheel lock
inline constexpr int kItem30Placed = 17;       // scene 3 m2
inline constexpr int kItem31Placed = 18;       // scene 3 m2
inline constexpr int kBothPlaced = 19;         // scene 3 m2
inline constexpr int kSeedLockOpen = 20;       // scene 3 m2's wheel lock
inline constexpr int kSeedBoxOpen = 21;        // scene 3 m3's tap
inline constexpr int kItem21Used = 22;         // scene 4 m1
inline constexpr int kItem1Used = 23;          // scene 4 m3
inline constexpr int kItem29Used = 24;         // scene 4 m4
inline constexpr int kItem6Used = 25;          // scene 4 m4
inline constexpr int kTableDrawerOpen = 26;    // scene 4 m4's tap
inline constexpr int kItem9Used = 27;          // scene 4 m5
inline constexpr int kItem23Used = 28;         // scene 5 m2
inline constexpr int kPumpCoverOpen = 29;      // scene 5 m2's tap
inline constexpr int kPumpLockOpen = 30;       // scene 5 m3's wheel lock
inline constexpr int kSeedSown = 31;           // inspect window 1, the flask
inline constexpr int kFlowerWatered = 32;      // inspect window 1; the gate of scene 4 m2's choice
inline constexpr int kJournalRead = 33;        // inspect window 2; the gate of scene 5 m4's order
inline constexpr int kEnvelopeOpen = 34;       // inspect window 3
inline constexpr int kPouchOpen = 35;          // inspect window 4
inline constexpr int kWalnutOpen = 36;         // inspect window 5
inline constexpr int kTorchLit = 37;           // inspect window 6; the gate of scene 1 m1's lock
inline constexpr int kCrateOpen = 38;          // inspect window 7
inline constexpr int kJarOpen = 39;            // inspect window 8
inline constexpr int kPhotoSeen = 40;          // inspect window 9; the gate of scene 5 m3's lock
inline constexpr int kPlantTagSeen = 41;       // inspect window 10; the gate of scene 3 m1's lock
inline constexpr int kLeafChosen = 42;         // scene 4 m2's choice
inline constexpr int kPumpOrderSolved = 43;    // scene 5 m4's order puzzle

}  // namespace lockroom::level2::flag

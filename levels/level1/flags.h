#pragma once

// Level 1's flags (HIT_ARR), by what sets them. A close-up's flags are named after its scene
// and view where that is all they record.

namespace lockroom::level1::flag {

inline constexpr int kSlideSolved = 1;          // scene 1 m1
inline constexpr int kItem24Used = 2;           // scene 1 m2; the gate of scene 4 m2's lock
inline constexpr int kDeskLockOpen = 3;         // scene 1 m3's wheel lock
inline constexpr int kMusicBoxSolved = 4;       // scene 1 m4's order puzzle
inline constexpr int kFlowersPlaced = 5;        // scene 1 m5: both flowers in the vase
inline constexpr int kItem22Used = 6;           // scene 1 m5; the gate of scene 3 m3's order
inline constexpr int kPanelHotspotUsed = 7;     // item 10 on scene 1's hotspot m6
inline constexpr int kItem19Used = 8;           // scene 2 m1
inline constexpr int kSwitchSketchSeen = 9;     // scene 2 m1's sub-view; the gate of scene 3 m2
inline constexpr int kSlideAnswerSeen = 10;     // scene 2 m2; the gate of the slide puzzle
inline constexpr int kShelfLockOpen = 11;       // scene 2 m3's wheel lock
inline constexpr int kItem13Traded = 12;        // scene 2 m4
inline constexpr int kDoorOrderLit = 13;        // item 4 in scene 2 m5; the gate of scene 4 m3
inline constexpr int kCabinetLockOpen = 14;     // scene 2 m6's wheel lock
inline constexpr int kItem14Used = 15;          // scene 3 m1
inline constexpr int kSwitchLockOpen = 16;      // scene 3 m2
inline constexpr int kWindowOrderSolved = 17;   // scene 3 m3
inline constexpr int kItem1Used = 18;           // scene 3 m4
inline constexpr int kRainLetOut = 19;          // scene 3 m4 closed itself; the pot is gone
inline constexpr int kFirstCoverOpen = 20;      // scene 3 m5
inline constexpr int kSecondCoverOpen = 21;     // scene 3 m5
inline constexpr int kItem18Used = 22;          // scene 3 m5
inline constexpr int kItem15Used = 23;          // scene 3 m6
inline constexpr int kTrainStarted = 24;        // scene 3 m6's tap
inline constexpr int kTrainViewClosed = 25;     // scene 3 m6 closed itself
inline constexpr int kTrainRan = 26;            // the train animation
inline constexpr int kCoverViewFreed = 27;      // scene 3 m5 freed by the train
inline constexpr int kItem3Used = 28;           // scene 3 m7
inline constexpr int kTyreViewClosed = 29;      // scene 3 m7 closed itself: the tyre rolls
inline constexpr int kTyreRolled = 30;          // the tyre animation; the gate of scene 2 m6
inline constexpr int kItem16Used = 31;          // scene 4 m1
inline constexpr int kItem17Used = 32;          // scene 4 m1
inline constexpr int kDoorWallLockOpen = 33;    // scene 4 m2
inline constexpr int kDoorOrderSolved = 34;     // scene 4 m3
inline constexpr int kItem23Used = 35;          // scene 4 m4, the door's key
inline constexpr int kDoorViewClosed = 36;      // scene 4 m4 closed itself: the door opens
inline constexpr int kDoorOpened = 37;          // the ending has started
inline constexpr int kItem5Used = 38;           // scene 4 m5
inline constexpr int kItem8Used = 39;           // scene 4 m6
inline constexpr int kDrawerViewClosed = 40;    // scene 4 m6 closed itself
inline constexpr int kItem7Used = 41;           // scene 4 m7
inline constexpr int kItem11Used = 42;          // scene 4 m8
inline constexpr int kLastViewClosed = 43;      // scene 4 m8 closed itself
inline constexpr int kWheelHintViewFreed = 44;  // scene 4 m9 freed by scene 4 m8
inline constexpr int kWheelHintSeen = 45;       // scene 4 m9; the gate of scene 1 m3
inline constexpr int kTuneSeen = 46;            // inspect window 1; the gate of the music box
inline constexpr int kBoxClaspOpen = 47;        // inspect window 2
inline constexpr int kBoxBottomOpen = 48;       // inspect window 2
inline constexpr int kTinOpen = 49;             // inspect window 3
inline constexpr int kRainRan = 50;             // the rain animation

}  // namespace lockroom::level1::flag

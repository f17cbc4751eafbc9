#pragma once

// Level 1's flags (HIT_ARR), by what sets them. A close-up's flags are named after its scene
// and view where that is all they record.

#include "level/flags_and_items.h"

namespace lockroom::level1 {

// Level 1's own flags and items: a number beyond them, or one of another kind, fails to
// compile where a declaration names it.
struct Level1Numbers;
using Flag = DeclaredFlag<Level1Numbers, 50>;
using Item = DeclaredItem<Level1Numbers, 25>;  // md1 .. md25

}  // namespace lockroom::level1

namespace lockroom::level1::flag {

inline constexpr Flag kSlideSolved{1};       // scene 1 m1
inline constexpr Flag kItem24Used{2};        // scene 1 m2; the gate of scene 4 m2's lock
inline constexpr Flag kDeskLockOpen{3};      // scene 1 m3's wheel lock
inline constexpr Flag kMusicBoxSolved{4};    // scene 1 m4's order puzzle
inline constexpr Flag kFlowersPlaced{5};     // scene 1 m5: both flowers in the vase
inline constexpr Flag kItem22Used{6};        // scene 1 m5; the gate of scene 3 m3's order
inline constexpr Flag kPanelHotspotUsed{7};  // item 10 on scene 1's hotspot m6
inline constexpr Flag kItem19Used{8};        // scene 2 m1
inline constexpr Flag kSwitchSketchSeen{9};  // scene 2 m1's sub-view; the gate of scene 3 m2
inline constexpr Flag kSlideAnswerSeen{10};  // scene 2 m2; the gate of the slide puzzle
inline constexpr Flag kShelfLockOpen{11};    // scene 2 m3's wheel lock
inline constexpr Flag kItem13Traded{12};     // scene 2 m4
inline constexpr Flag kDoorOrderLit{13};     // item 4 in scene 2 m5; the gate of scene 4 m3
inline constexpr Flag kCabinetLockOpen{14};  // scene 2 m6's wheel lock
inline constexpr Flag kItem14Used{15};       // scene 3 m1
inline constexpr Flag kSwitchLockOpen{16};   // scene 3 m2
inline constexpr Flag kWindowOrderSolved{17}; // scene 3 m3
inline constexpr Flag kItem1Used{18};        // scene 3 m4
inline constexpr Flag kRainLetOut{19};       // scene 3 m4 closed itself; the pot is gone
inline constexpr Flag kFirstCoverOpen{20};   // scene 3 m5
inline constexpr Flag kSecondCoverOpen{21};  // scene 3 m5
inline constexpr Flag kItem18Used{22};       // scene 3 m5
inline constexpr Flag kItem15Used{23};       // scene 3 m6
inline constexpr Flag kTrainStarted{24};     // scene 3 m6's tap
inline constexpr Flag kTrainViewClosed{25};  // scene 3 m6 closed itself
inline constexpr Flag kTrainRan{26};         // the train animation
inline constexpr Flag kCoverViewFreed{27};   // scene 3 m5 freed by the train
inline constexpr Flag kItem3Used{28};        // scene 3 m7
inline constexpr Flag kTyreViewClosed{29};   // scene 3 m7 closed itself: the tyre rolls
inline constexpr Flag kTyreRolled{30};       // the tyre animation; the gate of scene 2 m6
inline constexpr Flag kItem16Used{31};       // scene 4 m1
inline constexpr Flag kItem17Used{32};       // scene 4 m1
inline constexpr Flag kDoorWallLockOpen{33}; // scene 4 m2
inline constexpr Flag kDoorOrderSolved{34};  // scene 4 m3
inline constexpr Flag kItem23Used{35};       // scene 4 m4, the door's key
inline constexpr Flag kDoorViewClosed{36};   // scene 4 m4 closed itself: the door opens
inline constexpr Flag kDoorOpened{37};       // the ending has started
inline constexpr Flag kItem5Used{38};        // scene 4 m5
inline constexpr Flag kItem8Used{39};        // scene 4 m6
inline constexpr Flag kDrawerViewClosed{40}; // scene 4 m6 closed itself
inline constexpr Flag kItem7Used{41};        // scene 4 m7
inline constexpr Flag kItem11Used{42};       // scene 4 m8
inline constexpr Flag kLastViewClosed{43};   // scene 4 m8 closed itself
inline constexpr Flag kWheelHintViewFreed{44}; // scene 4 m9 freed by scene 4 m8
inline constexpr Flag kWheelHintSeen{45};    // scene 4 m9; the gate of scene 1 m3
inline constexpr Flag kTuneSeen{46};         // inspect window 1; the gate of the music box
inline constexpr Flag kBoxClaspOpen{47};     // inspect window 2
inline constexpr Flag kBoxBottomOpen{48};    // inspect window 2
inline constexpr Flag kTinOpen{49};          // inspect window 3
inline constexpr Flag kRainRan{50};          // the rain animation

}  // namespace lockroom::level1::flag

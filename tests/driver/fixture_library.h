#pragma once

// A small hand-made art library for the driver's tests (all coordinates in stage pixels).
//
//   button      Box at (100, 100), 100 x 50      tap: anim plays from "a2"; Button sound
//   anim        Anim at (100, 300)                labels a1@1, a2@2, a3@6; stops at a3
//   cover       Box at (400, 100) over covered    (covered: Box at (400, 100), beneath it)
//   hiddenBtn   Box at (600, 100)                 hidden at start-up
//   window      Window at (800, 100), mask 100 x 100
//     half        Box at (50, 0): its right half lies outside the mask
//     outside     Box at (200, 0): wholly outside the mask
//   covered     tap: status shows "covered"; window/half: status shows "half"
//   delayBtn    Box at (100, 450)                 tap: after 500 ms, status shows "done"
//   mover       Box at (300, 450)                 tap: x tweens to 600 over 300 ms
//   offBtn      Box at (100, 550)                 tap: input off for 1000 ms
//   exitBtn     Box at (300, 550)                 tap: the application exits
//   linkBtn     Box at (500, 550)                 tap: opens a page, Button sound
//   endlessBtn  Box at (700, 550)                 tap: spinner plays (never stops)
//   spinner     Anim at (900, 300)
//   loop        Loop at (1000, 300)               decorative loop
//   group       Group at (900, 450)               hidden at start-up
//     inner       Box at (0, 0)
//   deaf        Box at (1100, 100)                taps switched off at start-up
//   throwBtn    Box at (1100, 450)                tap: throws
//   status      text field at (600, 300)          "idle"
//   ticks       text field at (600, 350)          counts a 100 ms repeating timer
//
// Sounds: Button (200 ms), bgSound (1000 ms).

#include "platform/runtime/clip_library.h"

namespace lockroom::test {

ClipLibrary makeFixtureLibrary();

}  // namespace lockroom::test

/*
 * Builds the symbols and sounds by hand, so that positions, frame counts and durations are known
 * exactly to the tests. The small symbols are added first and Main then places them by name;
 * scripts reach the placed clips by their instance names.
 */
#include "tests/driver/fixture_library.h"

#include "tests/support/symbols.h"

namespace lockroom::test {


ClipLibrary makeFixtureLibrary() {
  ClipLibrary library;
  library.add(symbol("Box", 1, {picture({0, 0, 100, 50})}));

  SymbolDef anim = symbol("Anim", 10, {picture({0, 0, 80, 80}, 1, 10)});
  // a2 and a3 lie four frames apart, so playing from one to the other takes time; frames 3 to 5
  // still count as a2.
  anim.labels = {{"a1", 1}, {"a2", 2}, {"a3", 6}};
  library.add(anim);

  SymbolDef loop = symbol("Loop", 4, {picture({0, 0, 40, 40}, 1, 4)});
  loop.loop = true;
  library.add(loop);

  // half spans x 50 to 150 and the mask ends at 100, so 50 to 100 shows; outside starts at 200 and
  // has no visible part.
  SymbolDef window = symbol("Window", 1, {instance("half", "Box", 50, 0), instance("outside", "Box", 200, 0)});
  window.mask = Rect{0, 0, 100, 100};
  library.add(window);

  library.add(symbol("Group", 1, {instance("inner", "Box", 0, 0)}));

  // cover follows covered at the same place, so it lies on top and takes the taps.
  library.add(symbol("Main", 1,
                     {
                         instance("button", "Box", 100, 100),
                         instance("anim", "Anim", 100, 300),
                         instance("covered", "Box", 400, 100),
                         instance("cover", "Box", 400, 100),
                         instance("hiddenBtn", "Box", 600, 100),
                         instance("window", "Window", 800, 100),
                         instance("delayBtn", "Box", 100, 450),
                         instance("mover", "Box", 300, 450),
                         instance("offBtn", "Box", 100, 550),
                         instance("exitBtn", "Box", 300, 550),
                         instance("linkBtn", "Box", 500, 550),
                         instance("endlessBtn", "Box", 700, 550),
                         instance("spinner", "Anim", 900, 300),
                         instance("loop", "Loop", 1000, 300),
                         instance("group", "Group", 900, 450),
                         instance("deaf", "Box", 1100, 100),
                         instance("throwBtn", "Box", 1100, 450),
                         text("status", "idle", 600, 300),
                         text("ticks", "0", 600, 350),
                     }));

  library.addSound({"Button", "button.wav", 200, "fixture"});
  library.addSound({"bgSound", "music.wav", 1000, "fixture"});
  return library;
}

}  // namespace lockroom::test

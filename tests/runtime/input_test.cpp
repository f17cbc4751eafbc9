// Hit testing, tap and press dispatch, handler identity and stacking.

#include <gtest/gtest.h>

#include "tests/runtime/runtime_fixture.h"

namespace lockroom::test {
namespace {

// Room: a floor picture, a button at (100, 100) holding a 50x50 picture, a cover at
// (300, 100) over a target beneath it, and a 100x100 masked panel at (600, 0) whose content
// reaches 200 pixels down.
class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    world.add(symbol("Square", 1, {}, {picture({0, 0, 50, 50})}));
    // Panel may name Tall before Tall is registered, since the names are needed when world.make
    // builds the room.
    SymbolDef panel = symbol("Panel", 1, {}, {instance("content", "Tall", 0, 0, 1, 1)});
    // The mask is 100 high and the content 200, so the lower half of the content is cut off for
    // drawing bounds and for taps.
    panel.mask = Rect{0, 0, 100, 100};
    world.add(panel);
    world.add(symbol("Tall", 1, {}, {picture({0, 0, 100, 200})}));
    world.add(symbol("Room", 1, {},
                     {picture({0, 0, 1280, 720}), instance("button", "Square", 100, 100, 1, 1),
                      instance("target", "Square", 300, 100, 1, 1), instance("cover", "Square", 300, 100, 1, 1),
                      instance("panel", "Panel", 600, 0, 1, 1)}));
    room = &world.make("Room");
  }

  // Owner and text together identify the handler. A second logger with the same text counts as the
  // same one, which lets a test remove a handler by building it again.
  Handler logger(const std::string& what) {
    return Handler(this, what, [this, what](TapEvent&) { log.push_back(what); });
  }

  World world;
  Clip* room = nullptr;
  std::vector<std::string> log;
};

TEST_F(Input, HitTestFindsTheTopmostShownPicture) {
  struct Case {
    Point at;
    std::string owner;  // name of the clip drawing the picture hit; "" for none
  };
  // Target and cover share the same square, and cover wins because it is declared later. The point
  // at x 2000 lies outside the 1280 wide floor and hits nothing.
  const std::vector<Case> cases = {
      {{125, 125}, "button"},  {{325, 125}, "cover"},   {{650, 50}, "content"},
      {{650, 150}, "root"},    // below the mask: the floor
      {{10, 10}, "root"},      {{2000, 10}, ""},
  };
  for (const auto& c : cases) {
    Clip* hit = world.stage.hitTest(c.at);
    // hitTest returns the picture itself, so the named clip is its parent. It returns null when
    // nothing is hit.
    const std::string owner = hit ? hit->parent()->name() : "";
    EXPECT_EQ(owner, c.owner) << "at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(Input, TapReachesTheHitClipAndThenEveryAncestorWithAHandler) {
  room->child("button")->addTap(logger("button"));
  room->addTap(logger("room"));
  world.stage.tap({125, 125});
  EXPECT_EQ(log, (std::vector<std::string>{"button", "room"}));
}

TEST_F(Input, CoveredHiddenMaskedAndSwitchedOffClipsTakeNoTap) {
  room->child("target")->addTap(logger("target"));
  world.stage.tap({325, 125});  // under the cover, which has no handler but still blocks
  EXPECT_TRUE(log.empty());

  // With the cover hidden, the same point now reaches the target.
  room->child("cover")->hide();
  world.stage.tap({325, 125});
  EXPECT_EQ(log, std::vector<std::string>{"target"});

  room->child("target")->setTapsEnabled(false);  // passes through to the floor
  world.stage.tap({325, 125});
  // Still one entry: the tap went on to the floor, and the room has no handler here to log it.
  EXPECT_EQ(log, std::vector<std::string>{"target"});

  room->child("panel")->child("content")->addTap(logger("content"));
  // y 150 is within the content's 200 pixels but below the mask's 100.
  world.stage.tap({650, 150});
  EXPECT_EQ(log, std::vector<std::string>{"target"}) << "masked-out part took a tap";
  world.stage.tap({650, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"target", "content"}));
}

TEST_F(Input, InputOffOnTheMainClipStopsEveryTapAndPress) {
  room->child("button")->addTap(logger("tap"));
  room->child("button")->addPress(logger("press"));
  // The room is the main clip, so switching off its taps is what inputOn() reports, and it
  // silences presses as well.
  room->setTapsEnabled(false);
  EXPECT_FALSE(world.stage.inputOn());
  world.stage.tap({125, 125});
  EXPECT_TRUE(log.empty());
  room->setTapsEnabled(true);
  world.stage.tap({125, 125});
  // The tap made while input was off is dropped, not kept for later. The press is logged when the
  // finger goes down, before the tap.
  EXPECT_EQ(log, (std::vector<std::string>{"press", "tap"}));
}

TEST_F(Input, TapCountsOnlyWhenTheFingerComesUpOnTheClipItWentDownOn) {
  room->child("button")->addTap(logger("tap"));
  // The first pair leaves the button before release and the second arrives on it from the floor;
  // neither is a tap.
  world.stage.pointerDown({125, 125});
  world.stage.pointerUp({10, 10});
  world.stage.pointerDown({10, 10});
  world.stage.pointerUp({125, 125});
  EXPECT_TRUE(log.empty());
  // The two points differ but both lie on the button, so the clip has to match, not the position.
  world.stage.pointerDown({110, 110});
  world.stage.pointerUp({140, 140});
  EXPECT_EQ(log, std::vector<std::string>{"tap"});
}

// Both methods raise the same counter, so the total tells how many distinct handlers of this owner
// ran.
struct Owner {
  int calls = 0;
  void onTap() { ++calls; }
  void other() { ++calls; }
};

TEST_F(Input, WiringTheSameHandlerTwiceChangesNothing) {
  Owner a, b;
  Clip* button = room->child("button");
  button->addTap(Handler(&a, &Owner::onTap));
  button->addTap(Handler(&a, &Owner::onTap));
  button->addTap(Handler(&b, &Owner::onTap));  // another owner: another handler
  button->addTap(Handler(&a, &Owner::other));  // another function: another handler
  button->addTap(logger("named"));
  // This is a new lambda with the same owner and name, so the repeat is recognised by those and
  // not by the function it holds.
  button->addTap(logger("named"));
  world.stage.tap({125, 125});
  // onTap once, although wired twice, plus other once.
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(log.size(), 1u);

  // A freshly built Handler with the same owner and method removes the wired one. The next tap
  // then runs just `other` for this owner, taking its count from 2 to 3.
  button->removeTap(Handler(&a, &Owner::onTap));
  world.stage.tap({125, 125});
  EXPECT_EQ(a.calls, 3);
}

TEST_F(Input, HandlerRemovedByAnEarlierHandlerOfTheSameTapDoesNotRun) {
  Clip* button = room->child("button");
  button->addTap(Handler(this, "first", [&](TapEvent&) {
    log.push_back("first");
    // "second" is still wired when the tap begins, so dispatch has to notice a removal made while
    // it is under way.
    button->removeTap(logger("second"));
  }));
  button->addTap(logger("second"));
  world.stage.tap({125, 125});
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(Input, HandlerThatTakesItsClipOutOfViewIsSafe) {
  // The button exists on frame 1 of 2, so moving to frame 2 takes it off the clip.
  world.add(symbol("Two", 2, {}, {instance("button", "Square", 0, 0, 1, 1)}));
  Clip& two = world.make("Two");
  two.child("button")->addTap(Handler(this, "leave", [&](TapEvent& e) {
    two.stopAt(2);
    // Reads the clip after the jump has removed it: e.current has to stay valid until the handler
    // returns, and the tap must still climb to the parent.
    log.push_back(e.current.name());
  }));
  two.addTap(logger("two"));
  world.stage.tap({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"button", "two"}));
  EXPECT_EQ(two.child("button"), nullptr);
}

TEST_F(Input, ButtonLookIsFoundOnTheHitClipOrAnAncestor) {
  // The look is set on the button clip while the point hits the picture inside it, so buttonAt has
  // to search upwards from the hit.
  room->child("button")->setButtonLook(true);
  EXPECT_TRUE(world.stage.buttonAt({125, 125}));
  EXPECT_FALSE(world.stage.buttonAt({10, 10}));
}

TEST_F(Input, RaiseToTopAndPutBackAtARecordedIndex) {
  Clip* target = room->child("target");
  // Taken before the raise, since raising changes the index; setChildIndex needs the old value to
  // put target back beneath cover.
  const int index = room->childIndex(*target);
  room->raiseToTop(*target);
  EXPECT_EQ(room->childIndex(*target), room->numChildren() - 1);
  EXPECT_EQ(world.stage.hitTest({325, 125})->parent(), target);
  room->setChildIndex(*target, index);
  EXPECT_EQ(room->childIndex(*target), index);
  EXPECT_EQ(world.stage.hitTest({325, 125})->parent()->name(), "cover");
}

TEST(Stacking, ChildrenThatAppearTakeTheirDeclaredPlaceAndARaisedChildStaysOnTop) {
  World world;
  world.add(symbol("Square", 1, {}, {picture({0, 0, 50, 50})}));
  world.add(symbol("Scene", 2, {},
                   {instance("low", "Square", 0, 0, 1, 2), instance("mid", "Square", 0, 0, 2, 2),
                    instance("high", "Square", 0, 0, 1, 2)}));
  Clip& scene = world.make("Scene");
  // On frame 1 the children are low and high, and raising low gives high, low.
  scene.raiseToTop(*scene.child("low"));
  world.step([&] { scene.stopAt(2); });
  std::vector<std::string> names;
  for (const auto& c : scene.children()) names.push_back(c->name());
  // Mid enters below high, as declared, while low keeps its raised place. A plain return to the
  // declared order would give low, mid, high.
  EXPECT_EQ(names, (std::vector<std::string>{"mid", "high", "low"}));
}

TEST(Bounds, VisibleBoundsAreCutByMasksAndTheStageEdge) {
  World world;
  world.add(symbol("Tall", 1, {}, {picture({0, 0, 100, 200})}));
  SymbolDef panel = symbol("Panel", 1, {}, {instance("content", "Tall", 0, -50, 1, 1)});
  panel.mask = Rect{0, 0, 100, 100};
  world.add(panel);
  world.add(symbol("Room", 1, {}, {instance("panel", "Panel", 1230, 10, 1, 1)}));
  Clip& room = world.make("Room");
  Clip* content = room.child("panel")->child("content");
  // The top is the panel's 10 plus the content's -50, which is -40. Neither the mask nor the stage
  // edge counts here.
  EXPECT_EQ(content->stageBounds(), (Rect{1230, -40, 100, 200}));
  // The stage ends at 1280, leaving 50 of the 100 pixels in width. The mask runs from y 10 to 110,
  // leaving 100 of the 200 in height.
  EXPECT_EQ(content->visibleStageBounds(), (Rect{1230, 10, 50, 100}));
  room.child("panel")->hide();
  // Hiding the parent is enough; the content's own visibility was not touched.
  EXPECT_FALSE(content->shownOnStage());
}

}  // namespace
}  // namespace lockroom::test

// Loading whole folders: what the documents become, references across documents, cycles, and
// damaged files that must give errors instead of crashes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/art/art_loader.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/stage.h"
#include "tests/art/art_test_folder.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom {
namespace {

using test::ArtFolder;
using test::describeAll;

// The path is fixed at build time by a macro. Some tests open this folder as it stands, and the
// damage tests append a file name to read one document's raw bytes.
const std::string kFixture = std::string(LOCKROOM_FIXTURE_ART);

// Binary mode keeps each byte as stored, so offsets into the string are offsets into the file. A
// file that cannot be opened gives an empty string instead of an error, and callers notice only by
// what they check next: the search for a closing brace, or the count of broken variants.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Returns the first placement with that name, or null. One name may stand on several frame spans,
// and then only the earliest in the list is found. The pointer leads into the definition's own
// vector, so it lasts as long as the library leaves that definition alone. Callers dereference it
// at once, so the name must exist in the fixture.
const Placement* placement(const SymbolDef& def, const std::string& name) {
  for (const auto& p : def.placements)
    if (p.name == name) return &p;
  return nullptr;
}

// Matches a fragment against the full described line, so a test can ignore the order of the errors
// and the wording around the fragment. An empty list mentions nothing, and extra errors go
// unnoticed unless the caller checks the count too.
bool mentions(const std::vector<ArtError>& errors, const std::string& fragment) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const ArtError& e) { return e.describe().find(fragment) != std::string::npos; });
}

// --- the fixture art that other tests build on ---

TEST(FixtureArt, LoadsWithoutErrors) {
  ClipLibrary library;
  const auto errors = loadArt(openAssetFolder(kFixture), library);
  EXPECT_TRUE(errors.empty()) << describeAll(errors);
  for (const char* name : {"Main", "PlayButton", "Panel", "PanelList", "Icon", "Spinner", "Room", "Zoom", "Door",
                           "DoorLeaf", "Key"})
    EXPECT_NE(library.symbol(name), nullptr) << name;
  // A fatal check, because the next two lines dereference the sound.
  ASSERT_NE(library.sound("Button"), nullptr);
  EXPECT_EQ(library.sound("Button")->lengthMs, 60);
  EXPECT_EQ(library.sound("Button")->file, "sounds/button.wav");
}

TEST(FixtureArt, DocumentValuesReachTheDefinitions) {
  ClipLibrary library;
  // The test stops here on any load error, since the lines below dereference symbols without
  // checking each one.
  ASSERT_TRUE(loadArt(openAssetFolder(kFixture), library).empty());

  const SymbolDef& main = *library.symbol("Main");
  EXPECT_EQ(main.document, "shell.json");
  EXPECT_EQ(main.frames, 3);
  EXPECT_EQ(main.labels, (std::vector<FrameLabel>{{"a1", 1}, {"a2", 2}, {"a3", 3}}));
  // The count is checked fatally before the list is indexed.
  ASSERT_EQ(main.placements.size(), 6u);
  EXPECT_EQ(main.placements[0].kind, Placement::Kind::Picture);  // bottom of the stack first
  EXPECT_EQ(main.placements[0].file, "pictures/backdrop.svg");
  EXPECT_EQ(main.placements[0].bounds, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(main.placements[0].to, 3);  // all frames by default

  const Placement& button = *placement(main, "play_btn");
  EXPECT_EQ(button.symbol, "PlayButton");
  EXPECT_EQ(button.x, 540);
  EXPECT_EQ(button.y, 460);
  // The button's span is frame 1 alone, so it leaves the stage once Main moves to another frame.
  EXPECT_EQ(button.from, 1);
  EXPECT_EQ(button.to, 1);

  const Placement& score = *placement(main, "score");
  EXPECT_EQ(score.kind, Placement::Kind::Text);
  EXPECT_EQ(score.text, "0");
  EXPECT_EQ(score.bounds, (Rect{0, 0, 200, 40}));
  EXPECT_EQ(score.style.size, 28);
  EXPECT_EQ(score.style.color, (Color{0xFFFFFF, 1}));
  EXPECT_TRUE(score.style.bold);
  EXPECT_EQ(score.style.align, TextAlign::Left);

  EXPECT_TRUE(library.symbol("PlayButton")->button);
  EXPECT_TRUE(library.symbol("Spinner")->loop);
  EXPECT_FALSE(library.symbol("Door")->loop);
  // The mask is 340 high. The clip test below depends on this number when it works out which list
  // items are cut.
  EXPECT_EQ(library.symbol("Panel")->mask, (Rect{0, 0, 100, 340}));

  // A key holds only the values its frame sets. The leaf has x on frames 2 and 11, and an unset
  // value tests as false, which is different from a key that sets a number.
  const Placement& leaf = *placement(*library.symbol("Door"), "leaf");
  ASSERT_EQ(leaf.keys.size(), 2u);
  EXPECT_EQ(leaf.keys[0].frame, 2);
  EXPECT_EQ(leaf.keys[0].x, 20);
  EXPECT_EQ(leaf.keys[1].frame, 11);
  EXPECT_EQ(leaf.keys[1].x, 200);
  EXPECT_FALSE(leaf.keys[0].y);  // y stays on the layer's value
  EXPECT_EQ(leaf.y, 20);
}

// The fixture builds into clips the way the README describes (the runtime follows the art).
TEST(FixtureArt, BuildsClipsAsDocumented) {
  ClipLibrary library;
  ASSERT_TRUE(loadArt(openAssetFolder(kFixture), library).empty());
  Stage stage;
  auto root = library.create(stage, "Main", "root");
  ASSERT_NE(root, nullptr);
  stage.setRoot(root);

  // The button is placed at (540, 460), so this point lies 100 to the right of its origin and 40
  // below it.
  Clip* hit = stage.hitTest({640, 500});  // the centre of play_btn
  ASSERT_NE(hit, nullptr);
  // The hit is the inner child that was drawn there, not the button that holds it. The same point
  // still counts as a button because PlayButton, which contains the face, carries the button flag.
  EXPECT_EQ(hit->name(), "face");
  EXPECT_TRUE(stage.buttonAt({640, 500}));
  EXPECT_TRUE(root->find("spinner")->playing());

  // Each move of a playhead in this test runs inside a stage step, and children are looked up only
  // after the step returns. Looking up the room before this step would ask for a child of a frame
  // not yet shown.
  stage.step([&] { root->stopAt("a2"); });
  Clip* zoom = root->find("room/m1");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(zoom->child("m1_2"), nullptr);
  EXPECT_EQ(zoom->child("m1_2")->stageBounds(), (Rect{440, 160, 400, 400}));
  // The zoom view starts on its first frame, where only m1_2 stands. The door, m1_1, appears with
  // label a2 below.
  EXPECT_EQ(zoom->child("m1_1"), nullptr);
  stage.step([&] { zoom->stopAt("a2"); });
  Clip* door = zoom->child("m1_1");
  ASSERT_NE(door, nullptr);
  // The door is on frame 1, ahead of the leaf's first key on frame 2, and the leaf already has
  // that key's x of 20.
  EXPECT_EQ(door->find("leaf")->x(), 20);
  EXPECT_EQ(door->find("obj1_0"), nullptr);
  stage.step([&] { door->stopAt(6); });
  EXPECT_EQ(door->find("leaf")->x(), 100);  // 20 + (6 - 2) / (11 - 2) * 180
  stage.step([&] { door->stopAt("a3"); });
  // The last key is on frame 11. Label a3 lies at or after it, so the leaf rests on that key's x
  // of 200 and is not carried further.
  EXPECT_EQ(door->find("leaf")->x(), 200);
  ASSERT_NE(door->find("obj1_0"), nullptr);
  EXPECT_EQ(door->find("obj1_0")->stageBounds(), (Rect{520, 480, 60, 30}));
  // The leaf is at (200, 20) inside the door, so these bounds fit an unscaled door with its origin
  // at (440, 160), the same corner as m1_2 above.
  EXPECT_EQ(door->find("leaf")->stageBounds(), (Rect{640, 180, 180, 360}));

  stage.step([&] { root->stopAt("a3"); });
  Clip* list = root->find("panel/list");
  ASSERT_NE(list, nullptr);
  // The mask shows stage rows 190 to 530, which is its height of 340. Items are 75 high and 85
  // apart: md1 would span 153 to 228 and keeps 228 - 190 = 38, md5 spans 493 to 568 and keeps 530
  // - 493 = 37, and md6 would start at 578, below the edge.
  EXPECT_EQ(list->find("md1")->visibleStageBounds(), (Rect{1145, 190, 90, 38}));  // cut at the top
  EXPECT_EQ(list->find("md2")->visibleStageBounds(), (Rect{1145, 238, 90, 75}));  // wholly inside
  EXPECT_EQ(list->find("md5")->visibleStageBounds(), (Rect{1145, 493, 90, 37}));  // cut at the bottom
  EXPECT_TRUE(list->find("md6")->visibleStageBounds().empty());                   // below the mask
}

// --- folders ---

TEST(ArtFolderLoading, SymbolsOfOneDocumentMayUseThoseOfAnother) {
  ArtFolder folder;
  // When a.json is read, FromB is still unknown, because b.json comes later. References can
  // therefore be judged only once the whole folder is in.
  folder.write("a.json", R"({"symbols": {"Main": {"layers": [{"name": "b", "symbol": "FromB"}]}}})");
  folder.write("b.json", R"({"symbols": {"FromB": {"layers": [{"name": "c", "symbol": "Main2"}]},
                                         "Main2": {"frames": 2}}})");
  // This text is not valid JSON, so the empty error list also shows that the loader does not parse
  // it as a document.
  folder.write("ignored.txt", "{ not a document");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  EXPECT_TRUE(errors.empty()) << describeAll(errors);
  ASSERT_NE(library.symbol("FromB"), nullptr);
  EXPECT_EQ(library.symbol("FromB")->document, "b.json");
  EXPECT_EQ(library.symbol("Main")->document, "a.json");
}

TEST(ArtFolderLoading, UnknownReferenceNamesItsDocumentAfterTheWholeFolderIsRead) {
  ArtFolder folder;
  // "Dor" is one letter away from a symbol that only b.json defines, so the suggestion needs the
  // whole folder too. "Nothing" is close to no name and gets no suggestion. The errors keep the
  // order of the layers.
  folder.write("a.json", R"({"symbols": {"Main": {"layers": [{"symbol": "Dor"}, {"symbol": "Nothing"}]}}})");
  folder.write("b.json", R"({"symbols": {"Door": {}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 2u) << describeAll(errors);
  EXPECT_EQ(errors[0].describe(),
            "a.json: symbol \"Main\": layers[0].symbol: unknown symbol \"Dor\"; did you mean \"Door\"?");
  EXPECT_EQ(errors[1].describe(), "a.json: symbol \"Main\": layers[1].symbol: unknown symbol \"Nothing\"");
}

TEST(ArtFolderLoading, DuplicateSymbolNamesBothDocumentsAndKeepsTheFirst) {
  ArtFolder folder;
  // Both documents define the same two names with different numbers, so the surviving numbers 3
  // and 5 tell which definition was kept. The error is charged to the later document, b.json, and
  // its text names both.
  folder.write("a.json", R"({"symbols": {"Door": {"frames": 3}}, "sounds": {"Button": {"file": "s.wav", "ms": 5}}})");
  folder.write("b.json", R"({"symbols": {"Door": {"frames": 7}}, "sounds": {"Button": {"file": "s.wav", "ms": 9}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 2u) << describeAll(errors);
  EXPECT_EQ(errors[0].describe(), "b.json: symbol \"Door\": symbol \"Door\" is defined in both a.json and b.json");
  EXPECT_EQ(errors[1].describe(), "b.json: sounds.Button: sound \"Button\" is defined in both a.json and b.json");
  EXPECT_EQ(library.symbol("Door")->frames, 3);
  EXPECT_EQ(library.sound("Button")->lengthMs, 5);
}

TEST(ArtFolderLoading, DocumentsAreReadInNameOrder) {
  ArtFolder folder;
  // The files are written in reverse. If writing order decided, b.json would own X and a.json
  // would be blamed, so the result depends on the loader going by name.
  folder.write("b.json", R"({"symbols": {"X": {"frames": 2}}})");
  folder.write("a.json", R"({"symbols": {"X": {"frames": 1}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].document, "b.json");
  EXPECT_EQ(library.symbol("X")->document, "a.json");
}

TEST(ArtFolderLoading, MissingOrEmptyFolderIsAnError) {
  ClipLibrary library;
  auto errors = loadArt(openAssetFolder("/nonexistent/lockroom/art"), library);
  ASSERT_EQ(errors.size(), 1u);
  // Only a fragment is compared, which leaves the wording around it free to change.
  EXPECT_NE(errors[0].describe().find("/nonexistent/lockroom/art has no readable index"), std::string::npos)
      << errors[0].describe();

  // This folder opens but holds no documents, which is a different failure from a folder with no
  // index and has its own message.
  ArtFolder empty;
  errors = loadArt(empty.open(), library);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].describe().find("no art documents"), std::string::npos);
}

TEST(ArtFolderLoading, ABrokenDocumentLeavesTheOthersAndItsGoodPartsLoaded) {
  ArtFolder folder;
  // The JSON is cut off, so nothing in a.json can be used and Main is absent. In b.json the JSON
  // is sound and only the bad pieces are lost: label a9 and the layer with no width are dropped
  // from Good, while a bad frame count costs Broken the whole symbol.
  folder.write("a.json", R"({"symbols": {"Main": )");
  folder.write("b.json", R"({"symbols": {
      "Good": {"frames": 4, "labels": {"a1": 1, "a9": 9},
               "layers": [{"name": "ok", "picture": "p.svg", "w": 5, "h": 5},
                          {"name": "bad", "picture": "p.svg", "w": 0, "h": 5}]},
      "Broken": {"frames": -1, "layers": [{"symbol": "Good"}]},
      "User": {"layers": [{"symbol": "Broken"}]}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  EXPECT_EQ(library.symbol("Main"), nullptr);
  EXPECT_TRUE(mentions(errors, "a.json: bad JSON"));
  EXPECT_TRUE(mentions(errors, "b.json: symbol \"Good\": labels.a9: frame 9 outside 1..4"));
  EXPECT_TRUE(mentions(errors, "b.json: symbol \"Good\": layers[1].w: 0 is not positive"));
  EXPECT_TRUE(mentions(errors, "b.json: symbol \"Broken\": frames: -1 is outside"));
  // The broken symbol is reported once, not again by every symbol that uses it.
  EXPECT_EQ(errors.size(), 4u) << describeAll(errors);

  const SymbolDef* good = library.symbol("Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->labels, (std::vector<FrameLabel>{{"a1", 1}}));
  ASSERT_EQ(good->placements.size(), 1u);
  EXPECT_EQ(good->placements[0].name, "ok");
  EXPECT_EQ(library.symbol("Broken"), nullptr);
  // User stays in the library although the symbol it places was rejected.
  EXPECT_NE(library.symbol("User"), nullptr);
}

TEST(ArtFolderLoading, OneNameMayReturnOnALaterSpan) {
  ArtFolder folder;
  // The spans 1..2 and 3..6 do not overlap, so no frame has two children called door. Both stay as
  // separate placements under the one name.
  folder.write("a.json", R"({"symbols": {"Main": {"frames": 6, "layers": [
      {"name": "door", "picture": "p.svg", "w": 1, "h": 1, "frames": [1, 2]},
      {"name": "door", "picture": "p.svg", "w": 1, "h": 1, "frames": [3, 6]}]}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  EXPECT_TRUE(errors.empty()) << describeAll(errors);
  EXPECT_EQ(library.symbol("Main")->placements.size(), 2u);
}

TEST(ArtFolderLoading, FormatDefaultsAndVariants) {
  ArtFolder folder;
  folder.write("a.json", R"({"comment": "notes", "symbols": {"Main": {"comment": "x", "frames": 4, "layers": [
      {"symbol": "Main2", "scale": 2, "alpha": 0.5, "comment": "x"},
      {"symbol": "Main2", "sx": 3, "frames": [2, 4], "keys": [{"frame": 2, "sy": 1}, {"frame": 4, "sy": 2, "y": 7}]},
      {"text": "", "w": 5, "h": 5, "color": "#f08", "align": "centre"},
      {"text": "", "w": 5, "h": 5, "color": "#11223380", "align": "right", "clue": true}]},
      "Main2": {}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_TRUE(errors.empty()) << describeAll(errors);
  const auto& ps = library.symbol("Main")->placements;
  ASSERT_EQ(ps.size(), 4u);
  EXPECT_EQ(ps[0].scaleX, 2);
  EXPECT_EQ(ps[0].scaleY, 2);
  EXPECT_EQ(ps[0].alpha, 0.5);
  EXPECT_EQ(ps[0].from, 1);
  EXPECT_EQ(ps[0].to, 4);
  EXPECT_EQ(ps[1].scaleX, 3);
  EXPECT_EQ(ps[1].scaleY, 1);
  ASSERT_EQ(ps[1].keys.size(), 2u);
  EXPECT_EQ(ps[1].keys[0].scaleY, 1);
  EXPECT_FALSE(ps[1].keys[0].scaleX);
  EXPECT_EQ(ps[1].keys[1].scaleY, 2);
  EXPECT_EQ(ps[1].keys[1].y, 7);
  EXPECT_EQ(ps[2].style.color, (Color{0xFF0088, 1}));
  EXPECT_EQ(ps[2].style.align, TextAlign::Centre);
  EXPECT_EQ(ps[2].style.size, 24);
  EXPECT_EQ(ps[3].style.color.rgb, 0x112233u);
  EXPECT_NEAR(ps[3].style.color.alpha, 128.0 / 255.0, 1e-9);
  EXPECT_EQ(ps[3].style.align, TextAlign::Right);
  EXPECT_FALSE(ps[0].clue);  // no layer is a clue unless marked
  EXPECT_TRUE(ps[3].clue);
  EXPECT_EQ(library.symbol("Main2")->frames, 1);  // one frame by default
}

// --- single documents ---

TEST(ArtDocumentLoading, ReferencesMayUseSymbolsAlreadyInTheLibrary) {
  ArtFolder folder;
  folder.write("shell.json", R"({"symbols": {"Button": {}}})");
  folder.write("level.json", R"({"symbols": {"Level": {"layers": [{"symbol": "Button"}, {"picture": "p.svg", "w": 1, "h": 1}]}}})");
  ClipLibrary library;
  // The order of the two loads matters: a document loaded alone can refer only to its own symbols
  // and to those already in the library, so shell.json has to come before level.json.
  EXPECT_TRUE(loadArtDocument(folder.open(), "shell.json", library).empty());
  const auto errors = loadArtDocument(folder.open(), "level.json", library);
  EXPECT_TRUE(errors.empty()) << describeAll(errors);
  EXPECT_NE(library.symbol("Level"), nullptr);

  // Loading a document twice is treated like any other duplicate, so the message names the same
  // document on both sides.
  const auto again = loadArtDocument(folder.open(), "shell.json", library);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].message, "symbol \"Button\" is defined in both shell.json and shell.json");
}

TEST(ArtDocumentLoading, UnreadableFileIsAnError) {
  ArtFolder folder;
  folder.list("shell.json");  // in the index, not on disk
  ClipLibrary library;
  const auto errors = loadArtDocument(folder.open(), "shell.json", library);
  // Exactly one error is expected, so the failed read must not be followed by a JSON error for an
  // empty text.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].document, "shell.json");
  EXPECT_NE(errors[0].message.find("cannot be read"), std::string::npos) << errors[0].message;
}

// --- cycles ---

TEST(SymbolCycles, AChainAcrossDocumentsIsCutAndNamed) {
  ArtFolder folder;
  // Following the layers from A gives A, B, C and then A again. The layer that closes the ring is
  // the one in C, so the error goes to C and to b.json, and the path in the message starts from C.
  folder.write("a.json", R"({"symbols": {"A": {"layers": [{"name": "b", "symbol": "B"}]}}})");
  folder.write("b.json", R"({"symbols": {"B": {"layers": [{"name": "c", "symbol": "C"}]},
                                         "C": {"layers": [{"picture": "p.svg", "w": 1, "h": 1},
                                                          {"name": "a", "symbol": "A"}]}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 1u) << describeAll(errors);
  EXPECT_EQ(errors[0].document, "b.json");
  EXPECT_EQ(errors[0].symbol, "C");
  // The picture is layer 0, so the index counts all layers as written in the document, not just
  // those that place symbols.
  EXPECT_EQ(errors[0].field, "layers[1].symbol");
  EXPECT_NE(errors[0].message.find("C -> A -> B -> C"), std::string::npos) << errors[0].message;

  // What remains builds a finite tree.
  Stage stage;
  // Creating A would never end if the closing layer were still there. After the cut, C keeps only
  // its picture.
  auto a = library.create(stage, "A");
  ASSERT_NE(a, nullptr);
  Clip* c = a->find("b/c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->child("a"), nullptr);
  EXPECT_EQ(c->numChildren(), 1);
}

TEST(SymbolCycles, EachCycleIsReportedOnceEvenWithSeveralPaths) {
  ArtFolder folder;
  folder.write("a.json", R"({"symbols": {
      "A": {"layers": [{"symbol": "B"}, {"symbol": "B"}]},
      "B": {"layers": [{"symbol": "A"}]},
      "D": {"layers": [{"symbol": "E"}]},
      "E": {"layers": [{"symbol": "E"}]}}})");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 2u) << describeAll(errors);
  EXPECT_TRUE(mentions(errors, "symbol \"B\": layers[0].symbol: \"A\" leads back to \"B\" (B -> A -> B)"));
  EXPECT_TRUE(mentions(errors, "symbol \"E\": layers[0].symbol: \"E\" leads back to \"E\" (E -> E)"));
  EXPECT_EQ(library.symbol("A")->placements.size(), 2u);
  EXPECT_TRUE(library.symbol("B")->placements.empty());
  EXPECT_EQ(library.symbol("D")->placements.size(), 1u);
}

TEST(SymbolCycles, ACycleClosedByALaterDocumentIsCutInThatDocument) {
  ArtFolder folder;
  // Loaded alone, first.json refers to a symbol that does not exist yet.
  folder.write("first.json", R"({"symbols": {"A": {"layers": [{"symbol": "B"}]}}})");
  folder.write("second.json", R"({"symbols": {"B": {"layers": [{"symbol": "A"}]}}})");
  ClipLibrary library;
  EXPECT_TRUE(mentions(loadArtDocument(folder.open(), "first.json", library), "unknown symbol \"B\""));
  // The ring exists only from this load on. The error belongs to the document being loaded, so B
  // loses its layer, although first.json takes part in the ring as well.
  const auto errors = loadArtDocument(folder.open(), "second.json", library);
  ASSERT_EQ(errors.size(), 1u) << describeAll(errors);
  EXPECT_EQ(errors[0].document, "second.json");
  EXPECT_EQ(errors[0].symbol, "B");
  EXPECT_TRUE(library.symbol("B")->placements.empty());
}

TEST(SymbolCycles, ALongChainIsNoProblem) {
  ArtFolder folder;
  std::string symbols;
  const int n = 1000;
  // Each symbol places the next one, and the last, S999, places S0, which makes a single ring of
  // 1000 symbols. The search has to follow it to that depth before it finds the closing layer.
  for (int i = 0; i < n; ++i)
    symbols += (i ? ",\n" : "") + ("\"S" + std::to_string(i) + "\": {\"layers\": [{\"symbol\": \"S" +
                                   std::to_string(i + 1 == n ? 0 : i + 1) + "\"}]}");
  folder.write("chain.json", "{\"symbols\": {" + symbols + "}}");
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("a symbol may not contain itself"), std::string::npos);
}

// --- damaged files ---

// Cuts of a real document before its closing brace are JSON errors with a position.
TEST(DamagedDocuments, EveryTruncationIsAnErrorWithAPosition) {
  const std::string text = readFile(kFixture + "/shell.json");
  // Up to the last closing brace each cut leaves the outer object open. A cut after it could lose
  // only trailing characters and still be valid JSON, so the loop stops there.
  const auto end = text.rfind('}');
  ASSERT_NE(end, std::string::npos);
  ArtFolder folder;
  // Pictures and sounds resolve, so only the cut can go wrong.
  folder.copyFrom(kFixture, "pictures/");
  folder.copyFrom(kFixture, "sounds/");
  // The first cut is at 0, so the empty file is covered too. The library is new on each pass,
  // while the folder is reused and its document overwritten.
  for (std::size_t cut = 0; cut < end; cut += 2) {
    folder.write("shell.json", text.substr(0, cut));
    ClipLibrary library;
    const auto errors = loadArtDocument(folder.open(), "shell.json", library);
    ASSERT_EQ(errors.size(), 1u) << "cut at " << cut << "\n" << describeAll(errors);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(errors[0].message.rfind("bad JSON at line ", 0), 0u) << errors[0].message;
    EXPECT_TRUE(library.symbols().empty());
  }
}

// Damage inside the document (a byte changed here and there) never crashes and every error
// names the document; whatever still loads builds clips.
TEST(DamagedDocuments, ChangedBytesGiveErrorsNotCrashes) {
  const std::string text = readFile(kFixture + "/room.json");
  ArtFolder folder;
  folder.copyFrom(kFixture, "pictures/");
  // The digit and the minus change numbers, the quote and brackets upset the structure, and the
  // letter alters names. The zero byte would end a C string early, and the byte FF never occurs in
  // valid UTF-8.
  const char replacements[] = {'9', '-', '"', ']', '{', 'x', '\0', '\xff'};
  int broken = 0;
  for (std::size_t at = 0; at < text.size(); at += 5) {
    for (char r : replacements) {
      std::string damaged = text;
      damaged[at] = r;
      folder.write("room.json", damaged);
      ClipLibrary library;
      const auto errors = loadArtDocument(folder.open(), "room.json", library);
      // No errors is a valid outcome here, because a replacement may equal the old byte or change
      // only a name. The count of broken variants is kept for the check after the loops.
      for (const auto& e : errors) EXPECT_EQ(e.document, "room.json");
      broken += errors.empty() ? 0 : 1;
      Stage stage;
      for (const auto& [name, def] : library.symbols()) {
        auto clip = library.create(stage, name);
        ASSERT_NE(clip, nullptr);
        // Visiting each frame from 1 to the last makes the clip build the children of all its
        // spans, not only those present on the first frame.
        for (int f = 1; f <= clip->totalFrames(); ++f) clip->stopAt(f);
      }
    }
  }
  // Guards against a test that proves nothing: with an empty text the loops would not run at all,
  // and this would still be 0.
  EXPECT_GT(broken, 0);
}

}  // namespace
}  // namespace lockroom

// Broken documents and the errors they must give: each case has exactly one fault, and the error
// must name the document, the symbol and the field, so an artist can go straight to it.

#include <gtest/gtest.h>

#include "platform/art/art_loader.h"
#include "tests/art/art_test_folder.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom {
namespace {

using test::ArtFolder;
using test::describeAll;

// One row of the table: a document, and the one error loadArt must give for it. The symbol and
// field are compared whole, the message only in part. A row must be sound apart from its one
// fault, as a second error fails the test. So picture rows give w and h, which a picture needs,
// and name a file that ArtFolder writes unless the file itself is the fault.
struct BrokenCase {
  const char* what;
  // Owns its text, because many rows are joined at run time from main(), layer() and repeated
  // brackets. A pointer into such a temporary would dangle once the table is built. The other
  // members point to string literals, which live as long as the program, so rows can be copied
  // freely.
  std::string document;  // text of doc.json
  // Empty where the fault lies outside any one symbol, as with bad JSON, a wrong top-level field
  // or a sound. Use "" there, not a null pointer.
  const char* symbol;    // expected ArtError::symbol
  // A path from the symbol down, or from the document when the symbol is empty. Array positions
  // count from 0, so layers[2].keys[1].y is the y of the second key in the third layer. Frame
  // numbers in the messages count from 1. Empty means that the document or the symbol as a whole
  // is at fault.
  const char* field;     // expected ArtError::field
  // Only has to occur somewhere in the message, so a row pins down the part that matters, such as
  // the bad value and its limits, and leaves the wording around it free.
  const char* fragment;  // expected inside ArtError::message
};

// A document with one symbol "Main" whose body is `body`.
std::string main(const std::string& body) { return R"({"symbols": {"Main": {)" + body + "}}}"; }

// A document whose symbol Main has one layer `layer` on 5 frames.
std::string layer(const std::string& layer) { return main(R"("frames": 5, "layers": [)" + layer + "]"); }

// The table lives until the program ends, so the returned reference stays valid. Rows hold the
// document text as loaded, with the wrapping by main() and layer() already done.
const std::vector<BrokenCase>& brokenCases() {
  // Built on the first call. Some numbers depend on exact text: in the first row, column 35 is the
  // brace right after the trailing comma, counting from 1, so a changed space moves it. In the
  // "one level too deep" row, main() opens three objects (document, symbols, Main) and the 62
  // arrays make 65 levels, one over the limit of 64. Rows built with layer() have 5 frames, hence
  // the "1..5" in their messages.
  static const std::vector<BrokenCase> cases = {
      // The document as a whole.
      {"a syntax error gives its position", R"({"symbols": {"Main": {"frames": 2,}}})", "", "",
       "bad JSON at line 1, column 35"},
      {"a syntax error on a later line", "{\n  \"symbols\": {\n    \"Main\": {\"frames\" 2}\n  }\n}", "", "",
       "bad JSON at line 3, column"},
      {"a truncated document", R"({"symbols": {"Main": )", "", "", "unexpected end of input"},
      {"an empty file", "", "", "", "bad JSON at line 1, column 1"},
      {"a document nested 10,000 levels deep",
       R"({"comment": )" + std::string(10000, '[') + std::string(10000, ']') + "}", "", "",
       "nested more than 64 levels deep, over the limit"},
      {"a symbol nested one level too deep", main(R"("comment": )" + std::string(62, '[') + std::string(62, ']')),
       "", "", "nested more than 64 levels deep"},
      {"a document that is not an object", "[1, 2]", "", "", "expected a document object"},
      {"a misspelt top-level field", R"({"symbol": {}})", "", "symbol", "did you mean \"symbols\"?"},
      {"symbols that are not an object", R"({"symbols": []})", "", "symbols", "expected an object of symbols"},
      {"a field twice in a layer",
       layer(R"({"picture": "p.svg", "w": 1, "h": 1}, {"symbol": "Main2", "keys": [{"frame": 1, "x": 0}]},
                {"symbol": "Main2", "keys": [{"frame": 1, "x": 0}, {"frame": 2, "y": 1, "y": 2}]})"),
       "Main", "layers[2].keys[1].y", "duplicate key \"y\""},
      {"a sound defined twice", R"({"sounds": {"B": {"file": "s.wav", "ms": 1}, "B": {"file": "s.wav", "ms": 1}}})",
       "", "sounds.B", "duplicate key \"B\""},
      {"a symbol defined twice in one document", R"({"symbols": {"Main": {}, "Main": {}}})", "Main", "",
       "duplicate key \"Main\""},

      // Symbol fields.
      {"a symbol that is not an object", R"({"symbols": {"Main": 3}})", "Main", "",
       "expected a symbol object, got a number"},
      {"a symbol name with a slash", R"({"symbols": {"A/B": {}}})", "A/B", "", "may not contain '/' or '@'"},
      {"frames given as a string", main(R"("frames": "5")"), "Main", "frames", "expected a whole number, got a string"},
      {"frames not whole", main(R"("frames": 2.5)"), "Main", "frames", "expected a whole number, got 2.5"},
      {"zero frames", main(R"("frames": 0)"), "Main", "frames", "0 is outside 1..100000"},
      {"a misspelt symbol field", main(R"("lables": {})"), "Main", "lables", "did you mean \"labels\"?"},
      {"loop that is not a boolean", main(R"("loop": "yes")"), "Main", "loop", "expected true or false"},
      {"a mask of three numbers", main(R"("mask": [0, 0, 10])"), "Main", "mask", "expected [x, y, w, h]"},
      {"a mask without area", main(R"("mask": [0, 0, 10, 0])"), "Main", "mask", "size 10 x 0 is not positive"},
      {"a mask far off", main(R"("mask": [-1e6, 0, 10, 10])"), "Main", "mask[0]", "-1000000 is outside -100000..100000"},
      {"a mask too wide", main(R"("mask": [0, 0, 1e11, 10])"), "Main", "mask[2]", "is outside -100000..100000"},
      // Positions, sizes and scales within bounds.
      {"a picture box of 10^11 px", layer(R"({"picture": "p.svg", "w": 123456789012, "h": 1})"), "Main",
       "layers[0].w", "123456789012 is over the limit of 100000"},
      {"a text box too tall", layer(R"({"text": "a", "w": 10, "h": 1e300})"), "Main", "layers[0].h",
       "is over the limit of 100000"},
      {"a layer far off", layer(R"({"symbol": "Main2", "y": 100001})"), "Main", "layers[0].y",
       "100001 is outside -100000..100000"},
      {"a key far off", layer(R"({"symbol": "Main2", "keys": [{"frame": 1, "x": -2e9}]})"), "Main",
       "layers[0].keys[0].x", "-2000000000 is outside -100000..100000"},
      {"a huge scale", layer(R"({"symbol": "Main2", "scale": 1e6})"), "Main", "layers[0].scale",
       "1000000 is over the limit of 1000"},
      {"a huge stretch", layer(R"({"symbol": "Main2", "sx": 1001})"), "Main", "layers[0].sx",
       "1001 is over the limit of 1000"},
      {"a huge text size", layer(R"({"text": "a", "w": 10, "h": 10, "size": 5000})"), "Main", "layers[0].size",
       "5000 is over the limit of 1000"},
      {"a mask with a string", main(R"("mask": [0, "0", 10, 10])"), "Main", "mask[1]", "expected a number"},
      {"layers that are not an array", main(R"("layers": {})"), "Main", "layers", "expected an array of layers"},

      // Labels.
      {"a label after the last frame", main(R"("frames": 5, "labels": {"a1": 1, "a6": 9})"), "Main", "labels.a6",
       "frame 9 outside 1..5"},
      {"a label on frame 0", main(R"("frames": 5, "labels": {"a0": 0})"), "Main", "labels.a0",
       "frame 0 outside 1..5"},
      {"two labels on one frame", main(R"("frames": 5, "labels": {"a1": 2, "a2": 2})"), "Main", "labels.a2",
       "frame 2 already has label \"a1\""},
      {"one label twice", main(R"("frames": 5, "labels": {"a1": 1, "a1": 2})"), "Main", "labels.a1",
       "duplicate key \"a1\""},
      {"a label that is a number", main(R"("frames": 5, "labels": {"3": 3})"), "Main", "labels.3",
       "a label may not be a number"},
      {"labels given as an array", main(R"("labels": ["a1"])"), "Main", "labels", "expected an object"},

      // Frame spans and keys.
      {"a span past the end",
       layer(R"({"picture": "p.svg", "w": 1, "h": 1}, {"picture": "p.svg", "w": 1, "h": 1},
                {"picture": "p.svg", "w": 1, "h": 1}, {"picture": "p.svg", "w": 1, "h": 1, "frames": [4, 9]})"),
       "Main", "layers[3].frames", "span 4..9 outside 1..5"},
      {"a span that runs backwards", layer(R"({"symbol": "Main2", "frames": [5, 3]})"), "Main", "layers[0].frames",
       "span 5..3 runs backwards"},
      {"a single frame past the end", layer(R"({"picture": "p.svg", "w": 1, "h": 1, "frames": 7})"), "Main",
       "layers[0].frames", "frame 7 outside 1..5"},
      {"a span of three numbers", layer(R"({"picture": "p.svg", "w": 1, "h": 1, "frames": [1, 2, 3]})"), "Main",
       "layers[0].frames", "expected a frame number or [from, to]"},
      {"a key outside its span",
       main(R"("frames": 12, "layers": [{"picture": "p.svg", "w": 1, "h": 1, "frames": [3, 10],
                "keys": [{"frame": 3, "x": 0}, {"frame": 12, "x": 5}]}])"),
       "Main", "layers[0].keys[1].frame", "frame 12 outside the layer's frames 3..10"},
      {"keys out of order",
       layer(R"({"picture": "p.svg", "w": 1, "h": 1, "keys": [{"frame": 5, "x": 0}, {"frame": 3, "x": 5}]})"),
       "Main", "layers[0].keys[1].frame", "frame 3 does not come after the previous key's frame 5"},
      {"two keys on one frame",
       layer(R"({"picture": "p.svg", "w": 1, "h": 1, "keys": [{"frame": 2, "x": 0}, {"frame": 2, "y": 5}]})"),
       "Main", "layers[0].keys[1].frame", "does not come after"},
      {"a key without a frame", layer(R"({"picture": "p.svg", "w": 1, "h": 1, "keys": [{"x": 3}]})"), "Main",
       "layers[0].keys[0].frame", "missing"},
      {"a key that sets nothing", layer(R"({"picture": "p.svg", "w": 1, "h": 1, "keys": [{"frame": 2}]})"), "Main",
       "layers[0].keys[0]", "sets no value"},
      {"a misspelt key field",
       layer(R"({"picture": "p.svg", "w": 1, "h": 1, "keys": [{"frame": 2, "x": 1, "aplha": 0.5}]})"), "Main",
       "layers[0].keys[0].aplha", "did you mean \"alpha\"?"},
      {"a value both fixed and keyed",
       layer(R"({"picture": "p.svg", "w": 1, "h": 1, "x": 50, "keys": [{"frame": 2, "x": 0}]})"), "Main",
       "layers[0].x", "set on the layer and moved by its keys"},
      {"keys that are not an array", layer(R"({"picture": "p.svg", "w": 1, "h": 1, "keys": {"frame": 2}})"),
       "Main", "layers[0].keys", "expected an array of keys"},

      // Layers.
      {"a layer that shows nothing", layer(R"({"name": "x", "x": 1})"), "Main", "layers[0]",
       "needs one of \"symbol\", \"picture\" or \"text\""},
      {"a layer that shows two things", layer(R"({"symbol": "Main2", "picture": "p.svg", "w": 1, "h": 1})"), "Main",
       "layers[0]", "a layer shows one thing"},
      {"a layer that is not an object", layer(R"("p.svg")"), "Main", "layers[0]", "expected a layer object"},
      {"one instance name on overlapping spans",
       main(R"("frames": 5, "layers": [{"name": "door", "symbol": "Main2", "frames": [1, 3]},
                                       {"name": "door", "symbol": "Main2", "frames": [3, 5]}])"),
       "Main", "layers[1].name", "\"door\" is also the name of layers[0] on frames 3"},
      {"a name with a slash", layer(R"({"name": "a/b", "symbol": "Main2"})"), "Main", "layers[0].name",
       "may not contain '/' or '@'"},
      {"an empty name", layer(R"({"name": "", "symbol": "Main2"})"), "Main", "layers[0].name", "name is empty"},
      {"a name that is a number", layer(R"({"name": 4, "symbol": "Main2"})"), "Main", "layers[0].name",
       "expected a string, got a number"},
      {"a position given as a string", layer(R"({"symbol": "Main2", "x": "10"})"), "Main", "layers[0].x",
       "expected a number, got a string"},
      {"alpha above 1", layer(R"({"symbol": "Main2", "alpha": 1.5})"), "Main", "layers[0].alpha",
       "1.5 is outside 0..1"},
      {"a zero scale", layer(R"({"symbol": "Main2", "scale": 0})"), "Main", "layers[0].scale", "0 is not positive"},
      {"a negative sy", layer(R"({"symbol": "Main2", "sy": -1})"), "Main", "layers[0].sy", "-1 is not positive"},
      {"scale and sx together", layer(R"({"symbol": "Main2", "scale": 2, "sx": 1})"), "Main", "layers[0].sx",
       "either scale or sx/sy"},
      {"an empty symbol reference", layer(R"({"symbol": ""})"), "Main", "layers[0].symbol", "symbol name is empty"},
      {"a size on a symbol layer", layer(R"({"symbol": "Main2", "w": 10})"), "Main", "layers[0].w",
       "not a field of a symbol layer"},
      {"a misspelt layer field", layer(R"({"symbol": "Main2", "frame": 2})"), "Main", "layers[0].frame",
       "did you mean \"frames\"?"},

      // Pictures.
      {"a picture without w", layer(R"({"picture": "p.svg", "h": 10})"), "Main", "layers[0].w", "missing"},
      {"a picture of negative height", layer(R"({"picture": "p.svg", "w": 10, "h": -5})"), "Main", "layers[0].h",
       "-5 is not positive"},
      {"a picture that does not exist", layer(R"({"picture": "nope.svg", "w": 1, "h": 1})"), "Main",
       "layers[0].picture", "file \"nope.svg\" not found in the art folder"},
      {"a picture that is no picture", layer(R"({"picture": "notes.txt", "w": 1, "h": 1})"), "Main",
       "layers[0].picture", "is not an SVG or PNG picture"},
      {"a picture outside the art folder", layer(R"({"picture": "../p.svg", "w": 1, "h": 1})"), "Main",
       "layers[0].picture", "must be a path inside the art folder"},
      {"a picture at an absolute path", layer(R"({"picture": "/etc/p.svg", "w": 1, "h": 1})"), "Main",
       "layers[0].picture", "must be a path inside the art folder"},

      // Text fields.
      {"a text field with a bad colour", layer(R"({"text": "0", "w": 10, "h": 10, "color": "#12345g"})"), "Main",
       "layers[0].color", "\"#12345g\" is not a colour"},
      {"a colour without #", layer(R"({"text": "0", "w": 10, "h": 10, "color": "ffffff"})"), "Main",
       "layers[0].color", "is not a colour"},
      {"a text field of size 0", layer(R"({"text": "0", "w": 10, "h": 10, "size": 0})"), "Main", "layers[0].size",
       "0 is not positive"},
      {"an unknown alignment", layer(R"({"text": "0", "w": 10, "h": 10, "align": "middle"})"), "Main",
       "layers[0].align", "\"middle\" is not left, center or right"},
      {"text that is a number", layer(R"({"text": 0, "w": 10, "h": 10})"), "Main", "layers[0].text",
       "expected a string, got a number"},
      {"a misspelt colour field", layer(R"({"text": "0", "w": 10, "h": 10, "colour": "#fff"})"), "Main",
       "layers[0].colour", "did you mean \"color\"?"},
      {"a text field without h", layer(R"({"text": "0", "w": 10})"), "Main", "layers[0].h", "missing"},

      // Sounds.
      {"a sound whose file is missing", R"({"sounds": {"Click": {"file": "none.wav", "ms": 100}}})", "",
       "sounds.Click.file", "file \"none.wav\" not found"},
      {"a sound without its length", R"({"sounds": {"Click": {"file": "s.wav"}}})", "", "sounds.Click.ms",
       "missing"},
      {"a sound of length 0", R"({"sounds": {"Click": {"file": "s.wav", "ms": 0}}})", "", "sounds.Click.ms",
       "0 is not positive"},
      {"a sound that is a picture", R"({"sounds": {"Click": {"file": "p.svg", "ms": 10}}})", "", "sounds.Click.file",
       "is not a WAV or OGG sound"},
      {"a misspelt sound field", R"({"sounds": {"Click": {"file": "s.wav", "ms": 10, "loops": 2}}})", "",
       "sounds.Click.loops", "unknown field of a sound"},

      // References, checked once everything is read.
      {"a misspelt symbol reference",
       R"({"symbols": {"Main": {"layers": [{"symbol": "Buton"}]}, "Button": {}}})", "Main", "layers[0].symbol",
       "unknown symbol \"Buton\"; did you mean \"Button\"?"},
      {"a symbol that contains itself", R"({"symbols": {"Main": {"layers": [{"symbol": "Main"}]}}})", "Main",
       "layers[0].symbol", "leads back to \"Main\" (Main -> Main)"},
  };
  return cases;
}

// Holds no state of its own: it only ties the test to its row type. What a case needs is made
// inside the test body, so cases can run alone or in any order.
class BrokenDocument : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per row. It writes the row's text beside a sound second document, loads the whole
// folder and compares the single error with the row. The row's description goes into the failure
// output, since the test name holds only a number.
TEST_P(BrokenDocument, GivesOneErrorNamingDocumentSymbolAndField) {
  const BrokenCase& c = GetParam();
  // A new folder for this case, so no document from another row can be loaded with it. Its
  // constructor has already written p.svg, s.wav and notes.txt, which the rows name as a picture,
  // a sound and a file of neither kind.
  ArtFolder folder;
  // Main2 is a valid target for the layers that refer to a symbol.
  folder.write("doc.json", c.document);
  // Kept out of doc.json so that the row's text stays exactly as written, which matters for line
  // and column numbers. With two documents in the folder, the check of the document name below
  // also shows that the error is put down to the right one. This document must stay free of
  // faults, as its errors would be counted too.
  folder.write("other.json", R"({"symbols": {"Main2": {}}})");
  ClipLibrary library;
  // The errors of both documents come back in one list. The test looks only at this list, not at
  // what ended up in the library.
  const auto errors = loadArt(folder.open(), library);

  // ASSERT, not EXPECT: it leaves the test here, because front() on an empty vector is undefined.
  // Demanding exactly one error also catches follow-on errors, such as a field reported both as
  // wrong and as missing. On failure the whole list is printed, which shows whether the fault was
  // missed or reported more than once.
  ASSERT_EQ(errors.size(), 1u) << c.what << ":\n" << describeAll(errors);
  const ArtError& e = errors.front();
  // EXPECT from here on, so that one run shows all the parts that differ rather than just the
  // first.
  EXPECT_EQ(e.document, "doc.json") << c.what;
  EXPECT_EQ(e.symbol, c.symbol) << c.what << ": " << e.describe();
  EXPECT_EQ(e.field, c.field) << c.what << ": " << e.describe();
  // find() gives npos when the fragment does not occur. An empty fragment would be found in any
  // message and so check nothing.
  EXPECT_NE(e.message.find(c.fragment), std::string::npos) << c.what << ": " << e.describe();
}

// ValuesIn makes one test from each row, so a failing row does not keep the others from running.
// The full name of the first is
// Table/BrokenDocument.GivesOneErrorNamingDocumentSymbolAndField/case0.
INSTANTIATE_TEST_SUITE_P(Table, BrokenDocument, ::testing::ValuesIn(brokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                           // GoogleTest wants unique names of letters, digits and underscores, so
                           // the description, with its spaces and commas, cannot serve. The index
                           // counts from 0 in table order: a row put in the middle renumbers the
                           // ones after it.
                           return "case" + std::to_string(param.index);
                         });

// Checks the text of describe() alone, without loading anything. The three cases are an error in a
// symbol, one outside any symbol, and one about the whole document.
TEST(ArtErrorText, ReadsAsDocumentSymbolFieldMessage) {
  // The strings go in by position: document, symbol, field, message. The extra parentheses are
  // needed because the preprocessor would otherwise split the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ((ArtError{"shell.json", "Main", "layers[3].frames", "span 4..9 outside 1..5"}.describe()),
            "shell.json: symbol \"Main\": layers[3].frames: span 4..9 outside 1..5");
  // With no symbol, the whole symbol part goes, its separator included, rather than leaving empty
  // quotes.
  EXPECT_EQ((ArtError{"shell.json", "", "sounds.Button.ms", "missing"}.describe()),
            "shell.json: sounds.Button.ms: missing");
  // With no field either, the message follows the document directly. The colon inside the message
  // is left as it is.
  EXPECT_EQ((ArtError{"shell.json", "", "", "bad JSON at line 2, column 4: x"}.describe()),
            "shell.json: bad JSON at line 2, column 4: x");
}

// Every field of a valid layer, given a value of the wrong type, is an error at that field:
// no field is read without a check.
TEST(WrongTypes, EveryLayerFieldIsChecked) {
  struct Field {
    // The edit below works on plain text, so the field must be written as "name": with the colon
    // right after the quote, and its value may hold no comma or closing brace.
    const char* layer;  // a valid layer with the field
    // Used twice: to find the value to replace, and as the end of the path the error must have.
    const char* name;
  };
  // Written by hand, so a new layer field is covered once it has a row here. Where a field belongs
  // to several kinds of layer, as clue does, it has a row for each kind.
  const Field fields[] = {
      {R"({"symbol": "Main2", "name": "a"})", "name"},    {R"({"symbol": "Main2", "x": 1})", "x"},
      {R"({"symbol": "Main2", "y": 1})", "y"},            {R"({"symbol": "Main2", "scale": 1})", "scale"},
      {R"({"symbol": "Main2", "sx": 1})", "sx"},          {R"({"symbol": "Main2", "sy": 1})", "sy"},
      {R"({"symbol": "Main2", "alpha": 1})", "alpha"},    {R"({"symbol": "Main2", "frames": 1})", "frames"},
      {R"({"symbol": "Main2", "keys": []})", "keys"},     {R"({"symbol": "Main2"})", "symbol"},
      {R"({"picture": "p.svg", "w": 1, "h": 1})", "picture"},
      {R"({"picture": "p.svg", "w": 1, "h": 1})", "w"},   {R"({"picture": "p.svg", "w": 1, "h": 1})", "h"},
      {R"({"text": "t", "w": 1, "h": 1})", "text"},
      {R"({"text": "t", "w": 1, "h": 1, "size": 3})", "size"},
      {R"({"text": "t", "w": 1, "h": 1, "color": "#fff"})", "color"},
      {R"({"text": "t", "w": 1, "h": 1, "align": "left"})", "align"},
      {R"({"text": "t", "w": 1, "h": 1, "bold": true})", "bold"},
      {R"({"symbol": "Main2", "comment": "c"})", "comment"},
      {R"({"symbol": "Main2", "clue": true})", "clue"},   {R"({"picture": "p.svg", "w": 1, "h": 1, "clue": true})", "clue"},
      {R"({"text": "t", "w": 1, "h": 1, "clue": true})", "clue"},
  };
  // Each field goes through four passes. The unchanged one comes first and shows that the layer is
  // valid, so that the errors in the other three can only come from the replaced value. No field
  // here accepts an object, an array holding true, or null. Even keys, which takes an array, needs
  // key objects in it, and null does not count as leaving the field out.
  for (const auto& f : fields) {
    // First the layer as given loads cleanly, then with the field set to a wrong type.
    for (const char* wrong : {"", "{\"oops\": 1}", "[true]", "null"}) {
      // Made anew on each pass, like the library, so that nothing from the previous variant can
      // affect this one.
      ArtFolder folder;
      std::string text = f.layer;
      // True for a non-empty string. The empty one stands for "leave the layer as it is".
      if (*wrong) {
        // The quotes and colon keep the search to the key itself: a bare y would be found inside
        // "symbol" first.
        const std::string key = std::string("\"") + f.name + "\":";
        const auto at = text.find(key);
        // Stops on a row whose name is not in its layer. Without this, adding to npos would wrap
        // round to a small number and the cut would fall in the wrong place.
        ASSERT_NE(at, std::string::npos) << f.layer;
        const auto valueStart = at + key.size();
        // The value ends at the first comma or closing brace. One is always found, as the layer
        // text itself ends with a brace. A value such as [1, 3] would be cut at its inner comma,
        // so the rows use simple values.
        const auto valueEnd = text.find_first_of(",}", valueStart);
        // Keeps the comma or brace that ended the old value. For {"symbol": "Main2", "x": 1}, the
        // key is at 20, the value runs from 24 up to 26, and null gives {"symbol": "Main2", "x":
        // null}.
        text = text.substr(0, valueStart) + " " + wrong + text.substr(valueEnd);
      }
      // The layer is the only one in Main, which is why the expected path starts with layers[0].
      // Two frames are enough for the row that sets "frames": 1.
      folder.write("doc.json", R"({"symbols": {"Main": {"frames": 2, "layers": [)" + text + "]}}}");
      // Without Main2 the unchanged symbol layers would refer to an unknown symbol, and the first
      // pass would fail.
      folder.write("other.json", R"({"symbols": {"Main2": {}}})");
      ClipLibrary library;
      const auto errors = loadArt(folder.open(), library);
      // The unchanged pass ends here, as it has no error to look at. EXPECT lets the wrong values
      // still be tried after a failure.
      if (!*wrong) {
        EXPECT_TRUE(errors.empty()) << text << "\n" << describeAll(errors);
        continue;
      }
      // Guards front() below, which needs at least one error. Unlike the table test, this one
      // allows further errors and looks only at the first. Its field must begin with the path of
      // the changed field: rfind with position 0 tries a match only at the start, and gives 0 if
      // it is there. So layers[0].keys[0] passes for keys.
      ASSERT_FALSE(errors.empty()) << text;
      // The error may point inside the value (keys[0] of a keys array holding `true`).
      EXPECT_EQ(errors.front().field.rfind(std::string("layers[0].") + f.name, 0), 0u)
          << text << "\n" << describeAll(errors);
    }
  }
}

}  // namespace
}  // namespace lockroom

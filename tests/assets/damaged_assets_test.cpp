// Missing and damaged assets reach the parts that use them as clear errors naming the asset:
// the art loader, the picture and text drawing, and the sounds. None of them crashes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <SDL.h>
#include <string>

#include "desktop/render/shot.h"
#include "platform/art/art_loader.h"
#include "platform/runtime/stage.h"
#include "platform/sdl/sdl_sound.h"
#include "tests/art/art_test_folder.h"

namespace lockroom::test {
namespace {

// Puts missing, cut short and damaged files into temporary folders and checks that the resulting
// messages name the asset. Faults in documents come back as errors from loadArt; faults met while
// drawing or loading sounds go to stderr, which the tests capture and search. The drawing tests
// share drawPictureAndText(), which must still produce its shot when an asset fails.
const std::string kPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" "
    "fill=\"#ff0000\"/></svg>";

// The index is sorted, so the prefixes a_, b_ and c_ fix the order in which the errors are
// expected.
TEST(DamagedArt, EachBrokenDocumentOrMissingPictureIsNamed) {
  IndexedFolder folder;
  folder.write("a_bad.json", R"({"symbols": {"Main": )");
  folder.list("b_gone.json");  // listed, not there
  folder.write("c_ok.json", R"({"symbols": {"Ok": {"layers": [{"picture": "there.svg", "w": 10, "h": 10}]},
                                "Off": {"layers": [{"picture": "unlisted.svg", "w": 10, "h": 10}]}}})");
  folder.write("there.svg", kPicture);
  folder.unlisted("unlisted.svg", kPicture);
  ClipLibrary library;
  const auto errors = loadArt(folder.open(), library);
  ASSERT_EQ(errors.size(), 3u) << describeAll(errors);
  EXPECT_EQ(errors[0].document, "a_bad.json");
  EXPECT_EQ(errors[0].message.rfind("bad JSON at line 1", 0), 0u) << errors[0].message;
  EXPECT_EQ(errors[1].document, "b_gone.json");
  EXPECT_EQ(errors[1].message.rfind("b_gone.json: cannot be read from the art folder " + folder.path(), 0), 0u)
      << errors[1].message;
  EXPECT_EQ(errors[2].describe(),
            "c_ok.json: symbol \"Off\": layers[0].picture: file \"unlisted.svg\" not found in the art folder");
  // A faulty symbol does not take its neighbour down: "Ok" is in the library although "Off" in the
  // same document failed.
  EXPECT_NE(library.symbol("Ok"), nullptr);
}

// A picture and a text field drawn from a folder holding `font` as its regular font.
struct Drawn {
  // What was written to stderr during the shot.
  std::string reports;
  bool shot = false;
};

// Builds the symbol by hand and not through loadArt, which would reject an unlisted picture before
// anything is drawn, as the test above shows. The text starts at x = 300, clear of the picture
// that covers 0 to 200.
Drawn drawPictureAndText(IndexedFolder& folder, const std::string& picture) {
  ClipLibrary library;
  library.useAssets(folder.open().source);
  SymbolDef root;
  root.name = "Root";
  Placement p;
  p.kind = Placement::Kind::Picture;
  p.file = picture;
  p.bounds = {0, 0, 200, 200};
  root.placements.push_back(p);
  Placement t;
  t.kind = Placement::Kind::Text;
  t.name = "label";
  t.text = "Lockroom";
  t.bounds = {300, 0, 400, 60};
  root.placements.push_back(t);
  EXPECT_TRUE(library.add(root));
  Stage stage;
  auto clip = library.create(stage, "Root", "root");
  stage.setRoot(clip);
  Drawn out;
  std::string error;
  // Capturing starts right before the shot and must be ended by GetCapturedStderr, as GoogleTest
  // allows one capture at a time.
  testing::internal::CaptureStderr();
  out.shot = renderShot(*clip, library, folder.file("shot.png"), error);
  out.reports = testing::internal::GetCapturedStderr();
  // A picture or font that cannot be used must not make the shot itself fail.
  EXPECT_TRUE(out.shot) << error;
  return out;
}

TEST(DamagedArt, ATruncatedPictureIsReportedByNameAndLeftUndrawn) {
  IndexedFolder folder;
  folder.linkFonts();
  // The first 40 characters end just after the xmlns attribute, so the svg tag is never closed.
  folder.write("cut.svg", kPicture.substr(0, 40));
  const Drawn drawn = drawPictureAndText(folder, "cut.svg");
  EXPECT_NE(drawn.reports.find("picture \"cut.svg\" cannot be drawn (the art folder " + folder.path() + ")"),
            std::string::npos)
      << drawn.reports;
}

TEST(DamagedArt, APictureMissingFromTheIndexIsReportedByName) {
  IndexedFolder folder;
  folder.linkFonts();
  folder.unlisted("hidden.svg", kPicture);
  const Drawn drawn = drawPictureAndText(folder, "hidden.svg");
  EXPECT_NE(drawn.reports.find("picture \"hidden.svg\" cannot be read: hidden.svg: not in the index of the art "
                               "folder " + folder.path()),
            std::string::npos)
      << drawn.reports;
}

// The picture is good in both halves, and linkFonts() is left out on purpose so that the font is
// first absent and then present with unusable content.
TEST(DamagedArt, AMissingOrDamagedFontLeavesTextUndrawnAndSaysWhich) {
  IndexedFolder missing;
  missing.write("ok.svg", kPicture);
  Drawn drawn = drawPictureAndText(missing, "ok.svg");
  EXPECT_NE(drawn.reports.find("text fields cannot be drawn: fonts/DejaVuSans.ttf: not in the index of the art "
                               "folder " + missing.path()),
            std::string::npos)
      << drawn.reports;

  IndexedFolder damaged;
  damaged.write("ok.svg", kPicture);
  damaged.write("fonts/DejaVuSans.ttf", "not a font at all");
  drawn = drawPictureAndText(damaged, "ok.svg");
  EXPECT_NE(drawn.reports.find("font fonts/DejaVuSans.ttf cannot be opened"), std::string::npos) << drawn.reports;
}

TEST(DamagedArt, AMissingOrDamagedSoundStaysSilentAndSaysWhich) {
  // Must come before SdlSound is made, as SDL picks its driver when audio starts. The dummy driver
  // needs no sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  IndexedFolder folder;
  folder.write("sounds/cut.wav", "RIFF\x10\0\0\0WAVEfmt ");
  folder.unlisted("sounds/hidden.wav", "RIFF");
  ClipLibrary library;
  library.useAssets(folder.open().source);
  // Registered directly, because loadArt would already report the unlisted file.
  library.addSound({"Cut", "sounds/cut.wav", 100, "shell"});
  library.addSound({"Hidden", "sounds/hidden.wav", 100, "shell"});
  testing::internal::CaptureStderr();
  {
    SdlSound sound(library);
    // Without an open device both sounds would be silent for another reason than their files.
    ASSERT_TRUE(sound.audible()) << SDL_GetError();
    sound.play("Cut");
    sound.play("Hidden");
  }
  // Read after the block has destroyed the SdlSound, so its shutdown falls within the capture too.
  const std::string reports = testing::internal::GetCapturedStderr();
  EXPECT_NE(reports.find("sound \"Cut\" stays silent: sounds/cut.wav: "), std::string::npos) << reports;
  EXPECT_NE(reports.find("sound \"Hidden\" stays silent: sounds/hidden.wav: not in the index of the art folder " +
                         folder.path()),
            std::string::npos)
      << reports;
}

}  // namespace
}  // namespace lockroom::test

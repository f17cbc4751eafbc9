// The red highlight glow that scripts cannot see: on a tapped order button for 300 ms, and on a
// slide piece while it moves. The real game on the shipped art, driven tap by tap.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "driver/app_session.h"
#include "levels/game.h"
#include "platform/art/art_loader.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {
namespace {

const Glow kRedGlow{Color{0xFF0000, 1}, 5, 5, 2, 1, false, false};

class Level1Highlight : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("lockroom-l1-glow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(loadArt(openAssetFolder(LOCKROOM_ART_DIR), library_).empty());
    session_ = std::make_unique<AppSession>(library_, dir_.string(), false, true);
    std::string problem;
    ASSERT_TRUE(session_->start(createGame, problem)) << problem;
    // Through the loader to the play page, then into a new game of level 1.
    for (int frame = 0; frame < 24 * 30 && root().currentLabel() != "a2"; ++frame) wait(42);
    ASSERT_EQ(root().currentLabel(), "a2");
    for (const char* path : {"play_btn", "next_btns", "L1", "StartGameMc/MainGameMc1/play_btn"}) tap(path);
    ASSERT_EQ(clip("StartGameMc/MainGameMc1")->currentLabel(), "a1");
  }
  void TearDown() override {
    session_.reset();
    std::filesystem::remove_all(dir_);
  }

  Clip& root() { return *session_->stage().root(); }
  Clip* clip(const std::string& path) { return root().find(path); }
  void tap(const std::string& path) {
    Clip* target = clip(path);
    ASSERT_NE(target, nullptr) << path;
    session_->stage().tap(target->visibleStageBounds().centre());
  }
  void wait(int ms) { session_->scheduler().advanceBy(static_cast<Micros>(ms) * kMillis); }

  ClipLibrary library_;
  std::filesystem::path dir_;
  std::unique_ptr<AppSession> session_;
};

TEST_F(Level1Highlight, ATappedOrderButtonGlowsRedForThreeHundredMilliseconds) {
  const std::string face = "StartGameMc/MainGameMc1/Clip1/m4/m4_1";
  tap("StartGameMc/MainGameMc1/Clip1/m4");
  tap(face + "/clickmc");
  tap(face + "/c2");
  ASSERT_NE(clip(face + "/c2"), nullptr);
  EXPECT_EQ(clip(face + "/c2")->filters(), std::vector<Glow>{kRedGlow});
  EXPECT_TRUE(clip(face + "/c1")->filters().empty());
  EXPECT_FALSE(session_->stage().inputOn());
  wait(299);
  EXPECT_FALSE(clip(face + "/c2")->filters().empty());
  wait(1);
  EXPECT_TRUE(clip(face + "/c2")->filters().empty());
  EXPECT_TRUE(session_->stage().inputOn());
}

TEST_F(Level1Highlight, AMovingSlidePieceGlowsRedUntilItsMoveEnds) {
  const std::string board = "StartGameMc/MainGameMc1/Clip1/m1/m1_1";
  tap("StartGameMc/MainGameMc1/Clip1/m1");
  tap(board + "/clickmc");
  Clip* moving = clip(board + "/m1");
  ASSERT_NE(moving, nullptr);
  const double homeX = moving->x(), homeY = moving->y();
  tap(board + "/m1");
  EXPECT_EQ(moving->filters(), std::vector<Glow>{kRedGlow});
  wait(200);
  EXPECT_EQ(moving->filters(), std::vector<Glow>{kRedGlow});
  EXPECT_TRUE(moving->x() != homeX || moving->y() != homeY);  // on its way to the empty centre
  wait(200);
  EXPECT_TRUE(moving->filters().empty());
  EXPECT_EQ(moving->currentFrame(), 7);
  EXPECT_EQ(moving->x(), homeX);
  EXPECT_EQ(moving->y(), homeY);
  // Piece 3's neighbours 2, 4 and 7 all show pictures now: no move, no glow.
  tap(board + "/m3");
  EXPECT_TRUE(clip(board + "/m3")->filters().empty());
  EXPECT_TRUE(session_->stage().inputOn());
}

}  // namespace
}  // namespace lockroom::test

// The sequences an advertisement drives: what follows an interstitial show request, the unlock
// of level 2 through a rewarded video, and the end-of-level advertisement clip.

#include "app/main_class.h"

namespace lockroom {

namespace {
constexpr int kAfterShowMs = 700;
}  // namespace

// Runs right after every interstitial show request. The three tests are made each on its own,
// and the delayed steps do not look at the screen again when they run.
void MainClass::PlayGoFun() {
  if (onScreen("a1") && flags_.onLoaderStart) {
    Clip* loader = loaderClip();
    if (loader && loader->currentLabel() == "a3") {
      tasks_.after(kAfterShowMs, [this] {
        flags_.OnAdComplete = false;
        flags_.OnLoaderComplete = false;
        GAME_MC_->stopAt("a2");  // a no-op when the loader's "a4" handed over first
      });
    }
  }
  if (onScreen("a5") && flags_.FinalAdShow) {
    finalContinuationDue_ = true;
    tasks_.after(kAfterShowMs, [this] {
      finalContinuationDue_ = false;
      flags_.OnAdComplete = false;
      if (Clip* nMc = adsClip()) {
        nMc->stopAt("a1");
        nMc->hide();
      }
      flags_.FinalAdShow = false;
      endLevelOf(flags_.LEVEL_NUM);
    });
  }
  if (onScreen("a5") && flags_.ExitAdShow) {
    flags_.ExitAdShow = false;
    flags_.OnAdComplete = false;
    tasks_.after(kAfterShowMs, [this] { ETween1(); });
  }
}

void MainClass::endLevelOf(int levelNum) {
  if (LevelObject* level = levelOf(levelNum)) {
    level->REMOVE_LIST();
    level->FINAL_PAGE_FUN();
  }
}

// --- unlock of level 2 ---

void MainClass::Ad_Show_Func() {
  Clip* dialog = mainChild("level_ad");
  showDialog(dialog);
  Main_EnabledFunc();
  if (!dialog) return;
  wireButton(dialog->child("levelYes"), Handler(this, &MainClass::Yes_Tween));
  wireButton(dialog->child("levelNo"), Handler(this, &MainClass::No_Tween));
}

void MainClass::Yes_Tween() {
  // Level 2 opens on the tap itself, whether the video then shows, ends or is closed early.
  const ShellLevel* level = levelRow(flags_.LEVEL_NUM);
  if (onScreen("a4") && level && level->lockedBehindReward && !flags_.LevelAdShow2 && !flags_.LevelAdShow) {
    flags_.LevelAdShow2 = true;
    if (Clip* button = mainChild(level->button)) button->stopAt(1);
    showPendingReward();
  }
  Clip* dialog = mainChild("level_ad");
  parkDialog(dialog);
  if (dialog) unwireButton(dialog->child("levelYes"), Handler(this, &MainClass::Yes_Tween));
}

void MainClass::No_Tween() {
  Clip* dialog = mainChild("level_ad");
  parkDialog(dialog);
  if (dialog) unwireButton(dialog->child("levelNo"), Handler(this, &MainClass::No_Tween));
}

// --- end-of-level advertisement ---

void MainClass::GAME_AD_FUN() {
  Clip* nMc = mainChild("nMc");
  if (!nMc) return;
  ADSCLIP_ = nMc->shared_from_this();
  nMc->stopAt("a1");
  nMc->bindLabel("a1", [this] { ADSCLIP_1(); });
  nMc->bindLabel("a2", [this] { ADSCLIP_2(); });
}

void MainClass::ADSCLIP_1() {
  if (Clip* nMc = adsClip()) nMc->stopAt("a1");
}

void MainClass::ADSCLIP_2() {
  Clip* nMc = adsClip();
  if (!nMc) return;
  nMc->stopAt("a2");
  // A fresh ins comes with every arrival at "a2"; its actions are bound each time.
  Clip* ins = nMc->child("ins");
  if (!ins) return;
  ADS_SUBCLIP_ = ins->shared_from_this();
  ins->bindLabel("a1", [this] { ADS_SUBCLIP_1(); });
  ins->bindLabel("a2", [this] { ADS_SUBCLIP_2(); });
  ins->bindLabel("a3", [this] { ADS_SUBCLIP_3(); });
  ins->bindLabel("a4", [this] { ADS_SUBCLIP_4(); });
}

void MainClass::ADS_SUBCLIP_1() {
  if (Clip* ins = adsSubClip()) ins->stopAt("a1");
}

void MainClass::ADS_SUBCLIP_2() {
  Main_DisabledFunc();
  flags_.FinalAdShow = true;
  // An exit request still pending from a refused show belongs to an exit flow long over; the
  // show request of the level's end must not open the exit dialog over the final page.
  flags_.ExitAdShow = false;
  if (Clip* ins = adsSubClip()) ins->playFrom("a2");  // plays on: it already stands there
}

void MainClass::ADS_SUBCLIP_3() {
  if (!flags_.isBackground && !flags_.BackPressed && !flags_.GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::ADS_SUBCLIP_4() {
  Main_EnabledFunc();
  if (Clip* ins = adsSubClip()) ins->stopAt("a4");
  if (Clip* nMc = adsClip()) nMc->stopAt("a1");
  // With no show request made (the back key or a lost focus came first, or no service) no
  // continuation will end the sequence: it ends here, and later exit flows show theirs again.
  if (!finalContinuationDue_) flags_.FinalAdShow = false;
  endLevelOf(flags_.LEVEL_NUM);
  InterstitialAdFun();
}

}  // namespace lockroom

package org.lockroom.game;

import android.app.Activity;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.util.DisplayMetrics;
import android.util.Log;
import android.view.View;
import android.view.ViewGroup;

import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;

import org.libsdl.app.SDLActivity;

/**
 * The game's advertising calls carried out with the Google Mobile Ads SDK: an anchored adaptive
 * banner over the game view, an interstitial and a rewarded video. The game calls from its own
 * thread. The SDK is initialised on a thread of its own, as its guide asks (it may take long
 * enough to stall the UI); every other call waits for that, then runs on the UI thread, as the SDK
 * requires, in the order the game made them (StartGate), and reports back through AdChannel. A
 * show with nothing loaded shows nothing. The banner is placed in the stage's area of the game
 * view: inside its padding, which keeps the stage clear of the display cutout and system bars
 * (LockroomActivity).
 */
final class AdBridge extends AdChannel {
  private static final String TAG = "lockroom";
  private static final String APP_ID_KEY = "com.google.android.gms.ads.APPLICATION_ID";

  private final Activity activity;
  private final StartGate started;
  private boolean starting;  // UI thread only
  private AdView banner;
  private String bannerUnit;
  private float bannerX = 0, bannerY = -1;  // fractions of the view; y < 0: not placed yet
  private String interstitialUnit;
  private InterstitialAd interstitial;
  private RewardedAd reward;
  // Bumped by every new request and dispose, so that a late answer to an old request is dropped.
  private int interstitialRequest, rewardRequest;

  AdBridge(Activity activity) {
    this.activity = activity;
    started = new StartGate(activity::runOnUiThread);
  }

  private void onUi(Runnable r) {
    activity.runOnUiThread(r);
  }

  private ViewGroup gameView() {
    View v = SDLActivity.getContentView();
    return v instanceof ViewGroup ? (ViewGroup) v : null;
  }

  /** Runs the call on the UI thread once the SDK has been initialised. */
  private void whenStarted(Runnable r) {
    started.run(r);
  }

  @Override
  public void start(String appId) {
    onUi(() -> {
      if (starting) return;
      starting = true;
      try {
        ApplicationInfo info = activity.getPackageManager()
            .getApplicationInfo(activity.getPackageName(), PackageManager.GET_META_DATA);
        String declared = info.metaData == null ? null : info.metaData.getString(APP_ID_KEY);
        if (!appId.equals(declared)) {
          Log.w(TAG, "advertising application id " + appId + " differs from the manifest's " + declared);
        }
      } catch (PackageManager.NameNotFoundException e) {
        Log.w(TAG, "cannot read the manifest's advertising application id", e);
      }
      Thread init = new Thread(() -> {
        try {
          MobileAds.initialize(activity, status -> {});
        } catch (RuntimeException e) {
          Log.w(TAG, "the advertising SDK failed to initialise; its loads will fail", e);
        }
        started.open();
      }, "ads-init");
      init.start();
    });
  }

  // --- banner ---

  @Override
  public void setUpBanner(String unitId) {
    whenStarted(() -> {
      bannerUnit = unitId;
      removeBanner();
    });
  }

  @Override
  public void loadBanner() {
    whenStarted(() -> {
      if (banner == null && !createBanner()) return;
      banner.loadAd(new AdRequest.Builder().build());
    });
  }

  @Override
  public void disposeBanner() {
    whenStarted(this::removeBanner);
  }

  @Override
  public void placeBanner(float xFraction, float yFraction) {
    whenStarted(() -> {
      bannerX = xFraction;
      bannerY = yFraction;
      positionBanner();
    });
  }

  // The stage's width and height in pixels: the game view inside its padding (the whole screen
  // until it is laid out).
  private int stageWidth(ViewGroup view) {
    if (view.getWidth() <= 0) return activity.getResources().getDisplayMetrics().widthPixels;
    return view.getWidth() - view.getPaddingLeft() - view.getPaddingRight();
  }

  private int stageHeight(ViewGroup view) {
    if (view.getHeight() <= 0) return activity.getResources().getDisplayMetrics().heightPixels;
    return view.getHeight() - view.getPaddingTop() - view.getPaddingBottom();
  }

  private boolean createBanner() {
    ViewGroup view = gameView();
    if (bannerUnit == null || view == null) return false;
    DisplayMetrics metrics = activity.getResources().getDisplayMetrics();
    int widthPx = stageWidth(view);
    int heightPx = stageHeight(view);
    AdSize size =
        AdSize.getCurrentOrientationAnchoredAdaptiveBannerAdSize(activity, (int) (widthPx / metrics.density));
    banner = new AdView(activity);
    banner.setAdUnitId(bannerUnit);
    banner.setAdSize(size);
    banner.setAdListener(new AdListener() {
      @Override
      public void onAdLoaded() {
        notifyGame(BANNER, LOADED);
      }

      @Override
      public void onAdFailedToLoad(LoadAdError error) {
        Log.i(TAG, "banner failed: " + error.getMessage());
        notifyGame(BANNER, FAILED);
      }

      @Override
      public void onAdOpened() {
        notifyGame(BANNER, OPENED);
      }

      @Override
      public void onAdClicked() {
        notifyGame(BANNER, LEFT_APPLICATION);
      }

      @Override
      public void onAdClosed() {
        notifyGame(BANNER, CLOSED);
      }
    });
    view.addView(banner, new ViewGroup.LayoutParams(
        ViewGroup.LayoutParams.WRAP_CONTENT, ViewGroup.LayoutParams.WRAP_CONTENT));
    positionBanner();
    notifyBannerSize(size.getWidthInPixels(activity) / (float) widthPx,
        size.getHeightInPixels(activity) / (float) heightPx);
    return true;
  }

  private void positionBanner() {
    ViewGroup view = gameView();
    if (banner == null || view == null) return;
    AdSize size = banner.getAdSize();
    int heightPx = stageHeight(view);
    int widthPx = stageWidth(view);
    // Until the game places it, the banner waits at the bottom left of the stage.
    float y = bannerY >= 0 ? bannerY * heightPx : heightPx - (size == null ? 0 : size.getHeightInPixels(activity));
    banner.setX(view.getPaddingLeft() + bannerX * widthPx);
    banner.setY(view.getPaddingTop() + y);
  }

  private void removeBanner() {
    if (banner == null) return;
    ViewGroup parent = (ViewGroup) banner.getParent();
    if (parent != null) parent.removeView(banner);
    banner.destroy();
    banner = null;
    bannerY = -1;
  }

  // --- interstitial ---

  @Override
  public void setUpInterstitial(String unitId) {
    whenStarted(() -> interstitialUnit = unitId);
  }

  @Override
  public void loadInterstitial() {
    whenStarted(() -> {
      if (interstitialUnit == null) return;
      final int request = ++interstitialRequest;
      interstitial = null;
      InterstitialAd.load(activity, interstitialUnit, new AdRequest.Builder().build(),
          new InterstitialAdLoadCallback() {
            @Override
            public void onAdLoaded(InterstitialAd ad) {
              if (request != interstitialRequest) return;
              ad.setFullScreenContentCallback(fullScreen(INTERSTITIAL));
              interstitial = ad;
              notifyGame(INTERSTITIAL, LOADED);
            }

            @Override
            public void onAdFailedToLoad(LoadAdError error) {
              if (request != interstitialRequest) return;
              Log.i(TAG, "interstitial failed: " + error.getMessage());
              notifyGame(INTERSTITIAL, FAILED);
            }
          });
    });
  }

  @Override
  public void showInterstitial() {
    whenStarted(() -> {
      InterstitialAd ad = interstitial;
      interstitial = null;
      if (ad != null) ad.show(activity);
    });
  }

  @Override
  public void disposeInterstitial() {
    whenStarted(() -> {
      ++interstitialRequest;
      interstitial = null;
    });
  }

  // --- rewarded video ---

  @Override
  public void loadReward(String unitId) {
    whenStarted(() -> {
      final int request = ++rewardRequest;
      reward = null;
      RewardedAd.load(activity, unitId, new AdRequest.Builder().build(), new RewardedAdLoadCallback() {
        @Override
        public void onAdLoaded(RewardedAd ad) {
          if (request != rewardRequest) return;
          ad.setFullScreenContentCallback(fullScreen(REWARD));
          reward = ad;
          notifyGame(REWARD, LOADED);
        }

        @Override
        public void onAdFailedToLoad(LoadAdError error) {
          if (request != rewardRequest) return;
          Log.i(TAG, "rewarded video failed: " + error.getMessage());
          notifyGame(REWARD, FAILED);
        }
      });
    });
  }

  @Override
  public void showReward() {
    whenStarted(() -> {
      RewardedAd ad = reward;
      reward = null;
      // The SDK grants the reward once the video has played to its end.
      if (ad != null) {
        ad.show(activity, item -> {
          notifyGame(REWARD, REWARD_FINISHED);
          notifyGame(REWARD, REWARD_DELIVERED);
        });
      }
    });
  }

  private FullScreenContentCallback fullScreen(int kind) {
    return new FullScreenContentCallback() {
      @Override
      public void onAdShowedFullScreenContent() {
        notifyGame(kind, OPENED);
        if (kind == REWARD) notifyGame(REWARD, REWARD_STARTED);
      }

      @Override
      public void onAdDismissedFullScreenContent() {
        notifyGame(kind, CLOSED);
      }

      @Override
      public void onAdFailedToShowFullScreenContent(AdError error) {
        Log.i(TAG, "full-screen advertisement not shown: " + error.getMessage());
        notifyGame(kind, FAILED);
      }

      @Override
      public void onAdClicked() {
        notifyGame(kind, LEFT_APPLICATION);
      }
    };
  }

  /** The stage's area moved or changed its size: the banner follows it. */
  void stageMoved() {
    whenStarted(this::positionBanner);
  }

  /** After every call made so far, as they are held until the SDK has started. */
  void close() {
    whenStarted(this::removeBanner);
  }
}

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
 * thread; everything here runs on the UI thread, as the SDK requires, and reports back through
 * AdChannel. A show with nothing loaded shows nothing.
 */
final class AdBridge extends AdChannel {
  private static final String TAG = "lockroom";
  private static final String APP_ID_KEY = "com.google.android.gms.ads.APPLICATION_ID";

  private final Activity activity;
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
  }

  private void onUi(Runnable r) {
    activity.runOnUiThread(r);
  }

  private ViewGroup gameView() {
    View v = SDLActivity.getContentView();
    return v instanceof ViewGroup ? (ViewGroup) v : null;
  }

  @Override
  public void start(String appId) {
    onUi(() -> {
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
      MobileAds.initialize(activity, status -> {});
    });
  }

  // --- banner ---

  @Override
  public void setUpBanner(String unitId) {
    onUi(() -> {
      bannerUnit = unitId;
      removeBanner();
    });
  }

  @Override
  public void loadBanner() {
    onUi(() -> {
      if (banner == null && !createBanner()) return;
      banner.loadAd(new AdRequest.Builder().build());
    });
  }

  @Override
  public void disposeBanner() {
    onUi(this::removeBanner);
  }

  @Override
  public void placeBanner(float xFraction, float yFraction) {
    onUi(() -> {
      bannerX = xFraction;
      bannerY = yFraction;
      positionBanner();
    });
  }

  private boolean createBanner() {
    ViewGroup view = gameView();
    if (bannerUnit == null || view == null) return false;
    DisplayMetrics metrics = activity.getResources().getDisplayMetrics();
    int widthPx = view.getWidth() > 0 ? view.getWidth() : metrics.widthPixels;
    int heightPx = view.getHeight() > 0 ? view.getHeight() : metrics.heightPixels;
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
    int heightPx = view.getHeight() > 0 ? view.getHeight() : activity.getResources().getDisplayMetrics().heightPixels;
    int widthPx = view.getWidth() > 0 ? view.getWidth() : activity.getResources().getDisplayMetrics().widthPixels;
    // Until the game places it, the banner waits at the bottom left.
    float y = bannerY >= 0 ? bannerY * heightPx : heightPx - (size == null ? 0 : size.getHeightInPixels(activity));
    banner.setX(bannerX * widthPx);
    banner.setY(y);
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
    onUi(() -> interstitialUnit = unitId);
  }

  @Override
  public void loadInterstitial() {
    onUi(() -> {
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
    onUi(() -> {
      InterstitialAd ad = interstitial;
      interstitial = null;
      if (ad != null) ad.show(activity);
    });
  }

  @Override
  public void disposeInterstitial() {
    onUi(() -> {
      ++interstitialRequest;
      interstitial = null;
    });
  }

  // --- rewarded video ---

  @Override
  public void loadReward(String unitId) {
    onUi(() -> {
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
    onUi(() -> {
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

  void close() {
    onUi(this::removeBanner);
  }
}

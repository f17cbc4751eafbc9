// Stand-in of the Google Mobile Ads SDK's RewardedAd, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads.rewarded;

import android.app.Activity;
import android.content.Context;

import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.OnUserEarnedRewardListener;

public abstract class RewardedAd {
  public static void load(Context context, String adUnitId, AdRequest adRequest, RewardedAdLoadCallback loadCallback) {
    throw new UnsupportedOperationException("stand-in");
  }

  public abstract void setFullScreenContentCallback(FullScreenContentCallback callback);

  public abstract void show(Activity activity, OnUserEarnedRewardListener onUserEarnedRewardListener);
}

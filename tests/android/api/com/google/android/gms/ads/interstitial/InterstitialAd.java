// Stand-in of the Google Mobile Ads SDK's InterstitialAd, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads.interstitial;

import android.app.Activity;
import android.content.Context;

import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.FullScreenContentCallback;

public abstract class InterstitialAd {
  public static void load(Context context, String adUnitId, AdRequest adRequest, InterstitialAdLoadCallback loadCallback) {
    throw new UnsupportedOperationException("stand-in");
  }

  public abstract void setFullScreenContentCallback(FullScreenContentCallback callback);

  public abstract void show(Activity activity);
}

// Stand-in of the Google Mobile Ads SDK's FullScreenContentCallback, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads;

public abstract class FullScreenContentCallback {
  public void onAdClicked() {}

  public void onAdDismissedFullScreenContent() {}

  public void onAdFailedToShowFullScreenContent(AdError adError) {}

  public void onAdShowedFullScreenContent() {}
}

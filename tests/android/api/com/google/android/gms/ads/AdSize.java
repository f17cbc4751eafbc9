// Stand-in of the Google Mobile Ads SDK's AdSize, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads;

import android.content.Context;

public final class AdSize {
  private AdSize() {}

  public static AdSize getCurrentOrientationAnchoredAdaptiveBannerAdSize(Context context, int width) {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getWidthInPixels(Context context) {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getHeightInPixels(Context context) {
    throw new UnsupportedOperationException("stand-in");
  }
}

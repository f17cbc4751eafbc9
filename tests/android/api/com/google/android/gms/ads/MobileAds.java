// Stand-in of the Google Mobile Ads SDK's MobileAds, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads;

import android.content.Context;

import com.google.android.gms.ads.initialization.OnInitializationCompleteListener;

public class MobileAds {
  protected MobileAds() {}

  public static void initialize(Context context, OnInitializationCompleteListener listener) {
    throw new UnsupportedOperationException("stand-in");
  }
}

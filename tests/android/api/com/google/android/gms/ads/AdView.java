// Stand-in of the Google Mobile Ads SDK's AdView, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads;

import android.content.Context;
import android.view.ViewGroup;

public final class AdView extends ViewGroup {
  public AdView(Context context) {
    super(context);
  }

  public void setAdUnitId(String adUnitId) {}

  public void setAdSize(AdSize adSize) {}

  public AdSize getAdSize() {
    throw new UnsupportedOperationException("stand-in");
  }

  public void setAdListener(AdListener adListener) {}

  public void loadAd(AdRequest adRequest) {}

  public void destroy() {}
}

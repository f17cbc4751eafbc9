// Stand-in of the Google Mobile Ads SDK's OnInitializationCompleteListener, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads.initialization;

public interface OnInitializationCompleteListener {
  void onInitializationComplete(InitializationStatus initializationStatus);
}

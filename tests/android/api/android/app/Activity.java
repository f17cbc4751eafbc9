// Stand-in of Android's android.app.Activity, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.app;

import android.content.Context;
import android.os.Bundle;

public class Activity extends Context {
  public final void runOnUiThread(Runnable action) {
    throw new UnsupportedOperationException("stand-in");
  }

  protected void onCreate(Bundle savedInstanceState) {}

  protected void onDestroy() {}
}

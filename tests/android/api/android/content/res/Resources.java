// Stand-in of Android's android.content.res.Resources, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.content.res;

import android.util.DisplayMetrics;

public class Resources {
  public DisplayMetrics getDisplayMetrics() {
    throw new UnsupportedOperationException("stand-in");
  }
}

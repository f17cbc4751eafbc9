// Stand-in of Android's android.content.Context, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.content;

import android.content.pm.PackageManager;
import android.content.res.Resources;

/** Not final here (the real getSystemService is), so that a test can serve a system service. */
public abstract class Context {
  public <T> T getSystemService(Class<T> serviceClass) {
    throw new UnsupportedOperationException("stand-in");
  }

  public PackageManager getPackageManager() {
    throw new UnsupportedOperationException("stand-in");
  }

  public String getPackageName() {
    throw new UnsupportedOperationException("stand-in");
  }

  public Resources getResources() {
    throw new UnsupportedOperationException("stand-in");
  }
}

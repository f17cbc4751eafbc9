// Stand-in of Android's android.view.DisplayCutout, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.view;

public final class DisplayCutout {
  public int getSafeInsetLeft() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getSafeInsetTop() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getSafeInsetRight() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getSafeInsetBottom() {
    throw new UnsupportedOperationException("stand-in");
  }
}

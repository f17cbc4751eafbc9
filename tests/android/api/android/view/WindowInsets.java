// Stand-in of Android's android.view.WindowInsets, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.view;

import android.graphics.Insets;

public final class WindowInsets {
  public Insets getInsets(int typeMask) {
    throw new UnsupportedOperationException("stand-in");
  }

  public DisplayCutout getDisplayCutout() {
    throw new UnsupportedOperationException("stand-in");
  }

  public static final class Type {
    private Type() {}

    public static int systemBars() {
      return 0x207;
    }

    public static int displayCutout() {
      return 0x80;
    }
  }
}

// Stand-in of Android's android.graphics.Insets, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.graphics;

public final class Insets {
  public final int left;
  public final int top;
  public final int right;
  public final int bottom;

  private Insets() {
    left = top = right = bottom = 0;
  }
}

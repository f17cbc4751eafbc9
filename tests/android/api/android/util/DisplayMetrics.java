// Stand-in of Android's android.util.DisplayMetrics, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.util;

public class DisplayMetrics {
  public int widthPixels;
  public int heightPixels;
  public float density;
}

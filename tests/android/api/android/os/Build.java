// Stand-in of Android's android.os.Build, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.os;

public class Build {
  public static class VERSION {
    /** The device's API level; the stand-in answers the level the project compiles against. */
    public static final int SDK_INT = 36;
  }

  public static class VERSION_CODES {
    public static final int P = 28;
    public static final int R = 30;
  }
}

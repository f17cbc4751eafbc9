// Stand-in of Android's android.os.Bundle, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.os;

public final class Bundle {
  public String getString(String key) {
    throw new UnsupportedOperationException("stand-in");
  }
}

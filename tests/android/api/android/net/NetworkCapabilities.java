// Stand-in of Android's android.net.NetworkCapabilities, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.net;

import java.util.Arrays;

public final class NetworkCapabilities {
  public static final int NET_CAPABILITY_INTERNET = 12;
  public static final int NET_CAPABILITY_VALIDATED = 16;

  private final int[] capabilities;

  /** Made by the system on a phone; a test makes its own with the capabilities it names. */
  public NetworkCapabilities(int... capabilities) {
    this.capabilities = capabilities.clone();
  }

  public boolean hasCapability(int capability) {
    return Arrays.stream(capabilities).anyMatch(c -> c == capability);
  }
}

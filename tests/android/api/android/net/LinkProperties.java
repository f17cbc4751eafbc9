// Stand-in of Android's android.net.LinkProperties, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.net;

public final class LinkProperties {
  private final String interfaceName;

  /** Made by the system on a phone; a test makes its own. */
  public LinkProperties(String interfaceName) {
    this.interfaceName = interfaceName;
  }

  public String getInterfaceName() {
    return interfaceName;
  }
}

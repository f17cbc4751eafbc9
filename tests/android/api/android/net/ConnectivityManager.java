// Stand-in of Android's android.net.ConnectivityManager, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.net;

/** A test serves the system's side by overriding these. */
public class ConnectivityManager {
  protected ConnectivityManager() {}

  public void registerNetworkCallback(NetworkRequest request, NetworkCallback networkCallback) {
    throw new UnsupportedOperationException("stand-in");
  }

  public void unregisterNetworkCallback(NetworkCallback networkCallback) {
    throw new UnsupportedOperationException("stand-in");
  }

  public NetworkCapabilities getNetworkCapabilities(Network network) {
    throw new UnsupportedOperationException("stand-in");
  }

  public LinkProperties getLinkProperties(Network network) {
    throw new UnsupportedOperationException("stand-in");
  }

  public static class NetworkCallback {
    public NetworkCallback() {}

    public void onAvailable(Network network) {}

    public void onCapabilitiesChanged(Network network, NetworkCapabilities networkCapabilities) {}

    public void onLinkPropertiesChanged(Network network, LinkProperties linkProperties) {}

    public void onLost(Network network) {}
  }
}

package org.lockroom.game;

/**
 * The game's side of the connectivity callbacks: the latest list of networks, by interface name
 * and whether each reaches the internet, handed to the native side on every change and once when
 * it attaches. A report may come from any thread. Nothing here touches Android, so that the same
 * class also runs on a desktop Java VM in the tests.
 */
public class NetworkChannel {
  private long handle;
  private String[] names = new String[0];
  private boolean[] active = new boolean[0];

  /** Called by the native service; the latest report reaches it before this returns. */
  public final synchronized void attach(long nativeHandle) {
    handle = nativeHandle;
    nativeNetworkChanged(handle, names, active);
  }

  public final synchronized void detach() {
    handle = 0;
  }

  /** The whole list of networks as it now stands. */
  protected final synchronized void report(String[] interfaceNames, boolean[] reachesInternet) {
    names = interfaceNames.clone();
    active = reachesInternet.clone();
    if (handle != 0) nativeNetworkChanged(handle, names, active);
  }

  private static native void nativeNetworkChanged(long handle, String[] names, boolean[] active);
}

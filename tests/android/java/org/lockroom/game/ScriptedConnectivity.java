package org.lockroom.game;

import android.content.Context;
import android.net.ConnectivityManager;
import android.net.LinkProperties;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.NetworkRequest;

import java.util.HashMap;
import java.util.Map;

/**
 * The system's side of the connectivity callbacks, scripted by a test: the phone's own
 * NetworkWatcher watches it. Each event comes on a Java thread of its own, as the system's do;
 * what getNetworkCapabilities and getLinkProperties answer is the network's state at the time.
 */
public class ScriptedConnectivity extends ConnectivityManager {
  private static final class State {
    String name;
    boolean validated;
  }

  private final Map<Integer, Network> networks = new HashMap<>();
  private final Map<Network, State> states = new HashMap<>();
  private NetworkCallback callback;
  private int registrations;
  private final NetworkWatcher watcher;

  public ScriptedConnectivity() {
    watcher = new NetworkWatcher(new Context() {
      @Override
      public <T> T getSystemService(Class<T> serviceClass) {
        return serviceClass.cast(serviceClass == ConnectivityManager.class ? ScriptedConnectivity.this : null);
      }
    });
  }

  /** The phone's NetworkWatcher, registered with this. */
  public NetworkChannel watcher() {
    return watcher;
  }

  public void closeWatcher() {
    watcher.close();
  }

  /** How many callbacks are registered. */
  public synchronized int registrations() {
    return registrations;
  }

  @Override
  public synchronized void registerNetworkCallback(NetworkRequest request, NetworkCallback networkCallback) {
    callback = networkCallback;
    ++registrations;
  }

  @Override
  public synchronized void unregisterNetworkCallback(NetworkCallback networkCallback) {
    if (networkCallback == callback) {
      callback = null;
      --registrations;
    }
  }

  @Override
  public synchronized NetworkCapabilities getNetworkCapabilities(Network network) {
    State s = states.get(network);
    if (s == null) return null;
    return s.validated
        ? new NetworkCapabilities(NetworkCapabilities.NET_CAPABILITY_INTERNET, NetworkCapabilities.NET_CAPABILITY_VALIDATED)
        : new NetworkCapabilities(NetworkCapabilities.NET_CAPABILITY_INTERNET);
  }

  @Override
  public synchronized LinkProperties getLinkProperties(Network network) {
    State s = states.get(network);
    return s == null ? null : new LinkProperties(s.name);
  }

  // --- what the test scripts; each waits for the callback's thread to end ---

  /** A network comes up with the given interface and validation: only onAvailable is called. */
  public void available(int id, String name, boolean validated) throws InterruptedException {
    Network n = new Network();
    synchronized (this) {
      State s = new State();
      s.name = name;
      s.validated = validated;
      networks.put(id, n);
      states.put(n, s);
    }
    deliver(c -> c.onAvailable(n));
  }

  /** onAvailable for a network the system has already forgotten: it answers nothing about it. */
  public void availableButGone(int id) throws InterruptedException {
    Network n = new Network();
    synchronized (this) {
      networks.put(id, n);
    }
    deliver(c -> c.onAvailable(n));
  }

  public void validated(int id, boolean validated) throws InterruptedException {
    Network n;
    NetworkCapabilities caps;
    synchronized (this) {
      n = networks.get(id);
      states.get(n).validated = validated;
      caps = getNetworkCapabilities(n);
    }
    deliver(c -> c.onCapabilitiesChanged(n, caps));
  }

  public void renamed(int id, String name) throws InterruptedException {
    Network n;
    synchronized (this) {
      n = networks.get(id);
      states.get(n).name = name;
    }
    LinkProperties link = new LinkProperties(name);
    deliver(c -> c.onLinkPropertiesChanged(n, link));
  }

  public void lost(int id) throws InterruptedException {
    Network n;
    synchronized (this) {
      n = networks.remove(id);
      states.remove(n);
    }
    deliver(c -> c.onLost(n));
  }

  private interface Event {
    void on(NetworkCallback c);
  }

  private void deliver(Event e) throws InterruptedException {
    NetworkCallback c;
    synchronized (this) {
      c = callback;
    }
    if (c == null) return;
    Thread t = new Thread(() -> e.on(c), "connectivity");
    t.start();
    t.join();
  }
}

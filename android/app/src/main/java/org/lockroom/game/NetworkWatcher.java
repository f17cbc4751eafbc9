package org.lockroom.game;

import android.content.Context;
import android.net.ConnectivityManager;
import android.net.LinkProperties;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.NetworkRequest;

import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The networks the system knows, from ConnectivityManager's callbacks (which come on a thread of
 * the system's), reported whole to the game through NetworkChannel on every change. A network is
 * active when the system has validated that it reaches the internet.
 */
final class NetworkWatcher extends NetworkChannel {
  private static final class State {
    String name;
    boolean validated;
  }

  private final ConnectivityManager manager;
  private final Map<Network, State> networks = new LinkedHashMap<>();
  private final ConnectivityManager.NetworkCallback callback = new ConnectivityManager.NetworkCallback() {
    // Before API 26 neither onCapabilitiesChanged nor onLinkPropertiesChanged need follow, so a
    // network that is up when the watch starts would never be reported: what it is now is read
    // at once. Where they do follow, they bring what is current after this.
    @Override
    public void onAvailable(Network network) {
      NetworkCapabilities caps = manager.getNetworkCapabilities(network);
      LinkProperties link = manager.getLinkProperties(network);
      update(network, link == null ? null : link.getInterfaceName(),
          caps == null ? null : caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_VALIDATED));
    }

    @Override
    public void onCapabilitiesChanged(Network network, NetworkCapabilities caps) {
      update(network, null, caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_VALIDATED));
    }

    @Override
    public void onLinkPropertiesChanged(Network network, LinkProperties link) {
      update(network, link.getInterfaceName(), null);
    }

    @Override
    public void onLost(Network network) {
      synchronized (NetworkWatcher.this) {
        networks.remove(network);
        publish();
      }
    }
  };

  NetworkWatcher(Context context) {
    manager = context.getSystemService(ConnectivityManager.class);
    NetworkRequest request =
        new NetworkRequest.Builder().addCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET).build();
    manager.registerNetworkCallback(request, callback);
  }

  private synchronized void update(Network network, String name, Boolean validated) {
    State s = networks.get(network);
    if (s == null) {
      s = new State();
      networks.put(network, s);
    }
    if (name != null) s.name = name;
    if (validated != null) s.validated = validated;
    publish();
  }

  private void publish() {
    String[] names = new String[networks.size()];
    boolean[] active = new boolean[networks.size()];
    int i = 0;
    for (Map.Entry<Network, State> e : networks.entrySet()) {
      State s = e.getValue();
      names[i] = s.name != null ? s.name : "network" + e.getKey();
      active[i] = s.validated;
      ++i;
    }
    report(names, active);
  }

  void close() {
    manager.unregisterNetworkCallback(callback);
  }
}

package org.lockroom.game;

/**
 * Stands in for the phone's NetworkWatcher on a desktop Java VM: reports the networks it is
 * given, from a Java thread of its own, as ConnectivityManager's callbacks do.
 */
public class NetworkWatcher extends NetworkChannel {
  /** Reports from a new thread and waits for that thread to end. */
  public void change(String[] names, boolean[] active) throws InterruptedException {
    Thread t = new Thread(() -> report(names, active), "connectivity");
    t.start();
    t.join();
  }
}

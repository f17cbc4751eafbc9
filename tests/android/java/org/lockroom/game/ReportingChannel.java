package org.lockroom.game;

/**
 * A network channel that reports the networks it is given, from a Java thread of its own, as
 * ConnectivityManager's callbacks do: for the tests of the channel's JNI glue.
 */
public class ReportingChannel extends NetworkChannel {
  /** Reports from a new thread and waits for that thread to end. */
  public void change(String[] names, boolean[] active) throws InterruptedException {
    Thread t = new Thread(() -> report(names, active), "connectivity");
    t.start();
    t.join();
  }
}

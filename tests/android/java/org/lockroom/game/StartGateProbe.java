package org.lockroom.game;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Drives a StartGate whose executor is a thread of its own, as the phone's UI thread is: a test
 * passes calls by name, opens it from yet another thread, and reads which calls ran, in order,
 * and whether each ran on that executor's thread.
 */
public class StartGateProbe {
  private static final String UI = "ui";
  private final ExecutorService ui = Executors.newSingleThreadExecutor(r -> new Thread(r, UI));
  private final StartGate gate = new StartGate(ui);
  private final List<String> ran = new ArrayList<>();

  public void call(String name) {
    gate.run(() -> {
      synchronized (ran) {
        ran.add(Thread.currentThread().getName().equals(UI) ? name : name + " (not on the UI thread)");
      }
    });
  }

  /** Opens the gate from a thread of its own, as the SDK's initialisation thread does. */
  public void openFromAnotherThread() throws InterruptedException {
    Thread t = new Thread(gate::open, "ads-init");
    t.start();
    t.join();
  }

  /** The calls run so far, once everything handed to the UI thread until now has run. */
  public String[] ranSoFar() throws Exception {
    ui.submit(() -> {}).get(60, TimeUnit.SECONDS);
    synchronized (ran) {
      return ran.toArray(new String[0]);
    }
  }

  public void close() {
    ui.shutdownNow();
  }
}

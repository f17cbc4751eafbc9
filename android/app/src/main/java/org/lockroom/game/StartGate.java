package org.lockroom.game;

import java.util.ArrayDeque;
import java.util.concurrent.Executor;

/**
 * Holds calls until something has started, then runs them in the order they came, each on the
 * given executor (the UI thread on the phone); later calls run there at once, after the held
 * ones. The advertising SDK is initialised on a thread of its own, and no load may reach it
 * before that, nor overtake an earlier call of the game's. Nothing here touches Android, so that
 * the tests run it on a desktop Java VM.
 */
final class StartGate {
  private final Executor executor;
  private final ArrayDeque<Runnable> held = new ArrayDeque<>();
  private boolean open;  // read and written on the executor only

  StartGate(Executor executor) {
    this.executor = executor;
  }

  /** Runs the call on the executor once the gate is open. */
  void run(Runnable call) {
    executor.execute(() -> {
      if (open) {
        call.run();
      } else {
        held.add(call);
      }
    });
  }

  /** Opens the gate: the held calls run, in order, on the executor. May be called from any thread. */
  void open() {
    executor.execute(() -> {
      open = true;
      for (Runnable call; (call = held.poll()) != null;) call.run();
    });
  }
}

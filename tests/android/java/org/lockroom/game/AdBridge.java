package org.lockroom.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the phone's AdBridge on a desktop Java VM: records every call of the game as a
 * line ("placeBanner 0.0 0.875"), can be told to throw from the next call, and sends
 * notifications from a Java thread of its own, as the advertising SDK does.
 */
public class AdBridge extends AdChannel {
  private final List<String> calls = new ArrayList<>();
  private boolean throwNext;

  private synchronized void record(String line) {
    calls.add(line);
    if (throwNext) {
      throwNext = false;
      throw new IllegalStateException("refused " + line);
    }
  }

  /** The calls recorded since the last take, oldest first. */
  public synchronized String[] takeCalls() {
    String[] taken = calls.toArray(new String[0]);
    calls.clear();
    return taken;
  }

  public synchronized void throwOnNextCall() {
    throwNext = true;
  }

  /** Sends notifyGame(kind, event) from a new thread and waits for that thread to end. */
  public void fire(int kind, int event) throws InterruptedException {
    Thread t = new Thread(() -> notifyGame(kind, event), "ads-sdk");
    t.start();
    t.join();
  }

  public void fireBannerSize(float widthFraction, float heightFraction) throws InterruptedException {
    Thread t = new Thread(() -> notifyBannerSize(widthFraction, heightFraction), "ads-sdk");
    t.start();
    t.join();
  }

  @Override
  public void start(String appId) {
    record("start " + appId);
  }

  @Override
  public void setUpBanner(String unitId) {
    record("setUpBanner " + unitId);
  }

  @Override
  public void loadBanner() {
    record("loadBanner");
  }

  @Override
  public void disposeBanner() {
    record("disposeBanner");
  }

  @Override
  public void placeBanner(float xFraction, float yFraction) {
    record("placeBanner " + xFraction + " " + yFraction);
  }

  @Override
  public void setUpInterstitial(String unitId) {
    record("setUpInterstitial " + unitId);
  }

  @Override
  public void loadInterstitial() {
    record("loadInterstitial");
  }

  @Override
  public void showInterstitial() {
    record("showInterstitial");
  }

  @Override
  public void disposeInterstitial() {
    record("disposeInterstitial");
  }

  @Override
  public void loadReward(String unitId) {
    record("loadReward " + unitId);
  }

  @Override
  public void showReward() {
    record("showReward");
  }
}

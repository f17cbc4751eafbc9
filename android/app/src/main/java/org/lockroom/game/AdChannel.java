package org.lockroom.game;

/**
 * The game's side of the advertising service: the calls the game makes (abstract here, carried
 * out by AdBridge on the phone) and the way notifications go back to it. A notification may be
 * sent from any thread; the native side queues it for the game thread. Nothing here touches
 * Android, so that the same class also runs on a desktop Java VM in the tests.
 *
 * The codes match platform/android/android_ads.h.
 */
public abstract class AdChannel {
  public static final int BANNER = 0;
  public static final int INTERSTITIAL = 1;
  public static final int REWARD = 2;

  public static final int LOADED = 0;
  public static final int FAILED = 1;
  public static final int CLOSED = 2;
  public static final int OPENED = 3;
  public static final int LEFT_APPLICATION = 4;
  public static final int REWARD_STARTED = 5;
  public static final int REWARD_FINISHED = 6;
  public static final int REWARD_DELIVERED = 7;

  private long handle;

  /** Called by the native service when it starts listening. */
  public final synchronized void attach(long nativeHandle) {
    handle = nativeHandle;
  }

  /** Called by the native service before it goes; no notification reaches it afterwards. */
  public final synchronized void detach() {
    handle = 0;
  }

  /** Tells the game that an advertisement of the kind had the event. */
  protected final synchronized void notifyGame(int kind, int event) {
    if (handle != 0) nativeAdEvent(handle, kind, event);
  }

  /** Tells the game the banner's size, as fractions of the game view's width and height. */
  protected final synchronized void notifyBannerSize(float widthFraction, float heightFraction) {
    if (handle != 0) nativeBannerSized(handle, widthFraction, heightFraction);
  }

  // The calls of the game, all made on the game thread; implementations must not block it.
  public abstract void start(String appId);

  public abstract void setUpBanner(String unitId);

  public abstract void loadBanner();

  public abstract void disposeBanner();

  /** Puts the banner's top left corner at the given fractions of the game view. */
  public abstract void placeBanner(float xFraction, float yFraction);

  public abstract void setUpInterstitial(String unitId);

  public abstract void loadInterstitial();

  public abstract void showInterstitial();

  public abstract void disposeInterstitial();

  public abstract void loadReward(String unitId);

  public abstract void showReward();

  private static native void nativeAdEvent(long handle, int kind, int event);

  private static native void nativeBannerSized(long handle, float widthFraction, float heightFraction);
}

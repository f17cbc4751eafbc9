package org.lockroom.game;

/** Stands in for the phone's LockroomActivity: hands over the stand-in channels, or none. */
public class StandInHost implements ChannelHost {
  private final AdBridge ads;
  private final NetworkWatcher network;

  public StandInHost(boolean withChannels) {
    ads = withChannels ? new AdBridge() : null;
    network = withChannels ? new NetworkWatcher() : null;
  }

  @Override
  public AdChannel adChannel() {
    return ads;
  }

  @Override
  public NetworkChannel networkChannel() {
    return network;
  }
}

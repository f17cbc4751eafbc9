package org.lockroom.game;

/**
 * Stands in for the phone's LockroomActivity: hands over the stand-in advertising channel and the
 * phone's own NetworkWatcher over scripted connectivity, or none.
 */
public class StandInHost implements ChannelHost {
  private final AdBridge ads;
  private final NetworkChannel network;

  public StandInHost(boolean withChannels) {
    ads = withChannels ? new AdBridge() : null;
    network = withChannels ? new ScriptedConnectivity().watcher() : null;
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

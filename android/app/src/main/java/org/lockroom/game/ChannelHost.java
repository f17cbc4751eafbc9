package org.lockroom.game;

/**
 * What the native game asks of the activity when it starts: the channels of the system services.
 * Nothing here touches Android, so that the tests' stand-ins implement the same interface.
 */
public interface ChannelHost {
  AdChannel adChannel();

  NetworkChannel networkChannel();
}

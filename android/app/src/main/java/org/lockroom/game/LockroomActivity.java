package org.lockroom.game;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity with the game's two system services beside it. The native game asks for them
 * through ChannelHost when it starts (SDL starts the game's thread after onCreate).
 */
public class LockroomActivity extends SDLActivity implements ChannelHost {
  private AdBridge ads;
  private NetworkWatcher network;

  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    ads = new AdBridge(this);
    network = new NetworkWatcher(this);
  }

  @Override
  protected void onDestroy() {
    if (network != null) network.close();
    if (ads != null) ads.close();
    super.onDestroy();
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

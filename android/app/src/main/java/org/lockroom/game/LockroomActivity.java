package org.lockroom.game;

import android.graphics.Insets;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity with the game's two system services beside it. The native game asks for them
 * through ChannelHost when it starts (SDL starts the game's thread after onCreate).
 *
 * The stage is laid out clear of the display cutout and the system bars by the window insets:
 * SDL's layout is padded by them, so SDL's surface, and the stage on it, lie inside. SDL 2 has
 * no hint for this, and targeting API 35 and later the system draws every app edge to edge
 * whatever cutout mode it asks for, so the insets are the one way that holds on every level.
 * SDL's full screen hides the bars, whose insets are then nothing; the cutout's stay.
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
    keepStageClearOfCutoutAndBars();
  }

  private void keepStageClearOfCutoutAndBars() {
    View layout = SDLActivity.getContentView();
    if (layout == null) return;  // SDL could not start; it says why itself
    layout.setOnApplyWindowInsetsListener((view, insets) -> {
      int[] clear = clearance(insets);
      view.setPadding(clear[0], clear[1], clear[2], clear[3]);
      if (ads != null) ads.stageMoved();
      return insets;
    });
    layout.requestApplyInsets();
  }

  /** What the stage keeps clear of: left, top, right, bottom, in pixels. */
  private static int[] clearance(WindowInsets insets) {
    if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
      Insets i = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
      return new int[] {i.left, i.top, i.right, i.bottom};
    }
    if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
      // Before API 30 no app is drawn edge to edge unless it asks, and SDL's full screen hides
      // the bars: the cutout is what is left (android.graphics.Insets comes only with API 29).
      DisplayCutout cutout = insets.getDisplayCutout();
      if (cutout != null) {
        return new int[] {cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(), cutout.getSafeInsetRight(),
            cutout.getSafeInsetBottom()};
      }
    }
    return new int[4];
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

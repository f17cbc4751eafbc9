// Stand-in of SDL 2's org.libsdl.app.SDLActivity, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;
import android.view.View;

public class SDLActivity extends Activity {
  protected String[] getLibraries() {
    throw new UnsupportedOperationException("stand-in");
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {}

  @Override
  protected void onDestroy() {}

  /** SDL's layout, which holds its surface and what the app adds over it. */
  public static View getContentView() {
    throw new UnsupportedOperationException("stand-in");
  }
}

// Stand-in of Android's android.view.ViewGroup, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.view;

import android.content.Context;

public abstract class ViewGroup extends View implements ViewParent {
  public ViewGroup(Context context) {
    super(context);
  }

  public void addView(View child, LayoutParams params) {}

  public void removeView(View view) {}

  public static class LayoutParams {
    public static final int WRAP_CONTENT = -2;

    public LayoutParams(int width, int height) {}
  }
}

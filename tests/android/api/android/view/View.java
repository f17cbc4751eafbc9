// Stand-in of Android's android.view.View, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.view;

import android.content.Context;

public class View {
  public View(Context context) {}

  public final int getWidth() {
    throw new UnsupportedOperationException("stand-in");
  }

  public final int getHeight() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getPaddingLeft() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getPaddingTop() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getPaddingRight() {
    throw new UnsupportedOperationException("stand-in");
  }

  public int getPaddingBottom() {
    throw new UnsupportedOperationException("stand-in");
  }

  public void setPadding(int left, int top, int right, int bottom) {}

  public void setX(float x) {}

  public void setY(float y) {}

  public final ViewParent getParent() {
    throw new UnsupportedOperationException("stand-in");
  }

  public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {}

  public void requestApplyInsets() {}

  public interface OnApplyWindowInsetsListener {
    WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
  }
}

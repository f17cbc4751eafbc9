// Stand-in of Android's android.view.ViewParent, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.view;

public interface ViewParent {}

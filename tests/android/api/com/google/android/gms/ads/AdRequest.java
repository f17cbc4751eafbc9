// Stand-in of the Google Mobile Ads SDK's AdRequest, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads;

public class AdRequest {
  protected AdRequest() {}

  public static class Builder {
    public Builder() {}

    public AdRequest build() {
      throw new UnsupportedOperationException("stand-in");
    }
  }
}

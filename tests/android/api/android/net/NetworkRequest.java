// Stand-in of Android's android.net.NetworkRequest, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.net;

public class NetworkRequest {
  private NetworkRequest() {}

  public static class Builder {
    public Builder() {}

    public Builder addCapability(int capability) {
      return this;
    }

    public NetworkRequest build() {
      return new NetworkRequest();
    }
  }
}

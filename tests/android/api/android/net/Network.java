// Stand-in of Android's android.net.Network, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package android.net;

/** Made by the system on a phone; a test makes its own. */
public class Network {}

// Stand-in of the Google Mobile Ads SDK's RewardedAdLoadCallback, written from its public API reference for compiling and testing the
// project's Java on a desktop JDK: only the members the project uses; not the real API.

package com.google.android.gms.ads.rewarded;

import com.google.android.gms.ads.AdLoadCallback;

public abstract class RewardedAdLoadCallback extends AdLoadCallback<RewardedAd> {}

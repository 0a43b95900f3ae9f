package com.wexo1.analytics;

import com.wexo1.sdk.helper.Wexo1SdkHelper;

/** A stand-in for the platform's analytics class: it records each event with the helper's calls. */
public final class Analytics {
    private Analytics() {}

    public static void trackRevenueEventAll(int code) { Wexo1SdkHelper.record("Analytics.trackRevenueEventAll:" + code); }
    public static void trackCustomEvent(int number) { Wexo1SdkHelper.record("Analytics.trackCustomEvent:" + number); }
}

package com.wexo1.sdk.helper;

import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in for the platform's SDK helper, for the JNI binding's test: every method the game
 * calls records its name and arguments, the queries answer what the test set, and the native
 * callbacks are declared as the platform declares them. It loads the binding's library, whose
 * path the test passes as the property "zl.bridge.library".
 *
 * playCharboost and purchaseAvailable are left out on purpose: the binding must treat a
 * missing method as a call that does nothing and a query that answers false.
 */
public final class Wexo1SdkHelper {
    static {
        System.load(System.getProperty("zl.bridge.library"));
    }

    private static final List<String> calls = new ArrayList<>();

    public static boolean adReady = true;
    public static boolean servicesAvailable = true;
    public static boolean networkAvailable = false;
    public static String price = "EUR 0.99";

    private Wexo1SdkHelper() {}

    public static void record(String call) { calls.add(call); }

    /** Every call recorded since the last take, one per line. */
    public static String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void purchaseSku(String productId) { record("purchaseSku:" + productId); }
    public static String getPriceBySku(String productId) { record("getPriceBySku:" + productId); return price; }
    public static void showPopup(String title, String message) { record("showPopup:" + title + "|" + message); }
    public static void showOkCancelPopup(String title, String message) { record("showOkCancelPopup:" + title + "|" + message); }
    public static void checkFyberCanPlayAd() { record("checkFyberCanPlayAd"); }
    public static boolean isReadyFyberAd() { record("isReadyFyberAd"); return adReady; }
    public static void playFyberAd(int kind) { record("playFyberAd:" + kind); }
    public static void showRateDialog() { record("showRateDialog"); }
    public static void loginInGoogle() { record("loginInGoogle"); }
    public static void initGoogleInBilling() { record("initGoogleInBilling"); }
    public static void showGoogleAchievements() { record("showGoogleAchievements"); }
    public static void unlockGoogleAchievement(int index) { record("unlockGoogleAchievement:" + index); }
    public static void showGoogleLeaderboard() { record("showGoogleLeaderboard"); }
    /** The score is read back from the game, as the platform does. */
    public static void submitScoreAndShowLeaderboard() { record("submitScoreAndShowLeaderboard:" + getCurrentScore()); }
    public static boolean isGooglePlayServicesAvailable() { record("isGooglePlayServicesAvailable"); return servicesAvailable; }
    public static void shareByFacebook() { record("shareByFacebook"); }
    public static boolean isNetworkAvailable() { record("isNetworkAvailable"); return networkAvailable; }
    public static void throwing() { throw new IllegalStateException("from the helper"); }

    public static native void purchaseSuccess(String productId);
    public static native void purchaseFailed();
    public static native void setNotRateAnymore(int answer);
    public static native void addEarnedFreecoinsInMainMenu();
    public static native void addEarnedFreecoinsInBank();
    public static native void rewardForAd();
    public static native void getFreeCoinsByPlayingAd();
    public static native void saveMeByAdTimeShutDown(int kind);
    public static native void nativeShowPopupDialog(int button);
    public static native boolean isMainMenuSceneOrNot();
    public static native boolean status();
    public static native boolean isResultScoreLayer();
    public static native boolean isBankLayerOrNot();
    public static native long getCurrentScore();
    public static native void killThread();
    public static native int nativeLoadFromCloud();
    public static native void nativeLoadFromCloudCallback(String first, String second);
    public static native void googleConnectFinish();
}

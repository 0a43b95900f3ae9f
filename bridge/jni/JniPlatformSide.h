// JniPlatformSide: the platform side reached through JNI, for the game running inside a Java
// application. Every call is a static method of the SDK helper class (or the analytics class)
// with the name and signature the helper defines; a method that cannot be found makes the
// call do nothing and a query answer false, null or 0. A Java exception thrown by a call is
// written to the log and cleared.
//
// The library's JNI_OnLoad creates it and installs it as the platform bridge; the helper
// class is looked up there, with the class loader that loaded the library.
#pragma once

#include <jni.h>  // JavaVM, JNIEnv, jclass

#include "bridge/PlatformBridge.h"

namespace zl {

/// The platform side over a Java virtual machine.
class JniPlatformSide : public PlatformBridge {
public:
    /// Makes the side for `vm`, looks the classes up and installs it (from JNI_OnLoad).
    static void attach(JavaVM* vm);
    /// Uninstalls it (from JNI_OnUnload).
    static void detach();
    /// The attached side, or null.
    static JniPlatformSide* attached();

    void purchaseSku(const std::string& productId) override;
    std::optional<std::string> getPriceBySku(const std::string& productId) override;
    void showPopup(const std::string& title, const std::string& message) override;
    void showOkCancelPopup(const std::string& title, const std::string& message) override;
    void checkFyberCanPlayAd() override;
    bool isReadyFyberAd() override;
    void playFyberAd(int kind) override;
    void playCharboost() override;
    void showRateDialog() override;
    void loginInGoogle() override;
    void initGoogleInBilling() override;
    void showGoogleAchievements() override;
    void unlockGoogleAchievement(int index) override;
    void showGoogleLeaderboard() override;
    void submitScoreAndShowLeaderboard() override;
    bool isGooglePlayServicesAvailable() override;
    bool purchaseAvailable() override;
    void trackRevenueEventAll(int code) override;
    void trackCustomEvent(int number) override;
    void shareByFacebook() override;
    bool isNetworkAvailable() override;

protected:
    bool invokeStaticVoid(const std::string& className, const std::string& method, const std::string& signature) override;
    bool invokeStaticBoolean(const std::string& className, const std::string& method, const std::string& signature,
                             bool& result) override;
    void showAlert(const std::string& title, const std::string& message) override { showPopup(title, message); }

private:
    explicit JniPlatformSide(JavaVM* vm);

    /// The calling thread's environment (attaching the thread when it is not yet).
    JNIEnv* env();
    /// The class (a global reference kept for the helper and analytics classes), or null.
    jclass classNamed(JNIEnv* env, const std::string& name);
    /// The static method, or null (the lookup's exception cleared).
    jmethodID method(JNIEnv* env, jclass cls, const char* name, const char* signature);
    /// Logs and clears an exception a call left; true when there was one.
    bool failed(JNIEnv* env, const char* name);

    void callVoid(const char* cls, const char* name, const char* signature, ...);
    bool callBoolean(const char* cls, const char* name, const char* signature);
    void callWithStrings(const char* name, const std::string& first, const std::string& second, bool two);

    JavaVM* vm_;
    jclass helper_ = nullptr;
    jclass analytics_ = nullptr;
};

}  // namespace zl

/*
 * Turns platform bridge calls into static Java calls. Each call fetches the current thread's
 * environment, gets the class, looks the method up by name and signature, calls it, then clears a
 * thrown exception so that later JNI calls are legal. The side is one heap object that attach
 * creates and detach deletes. Its two cached classes are global references shared by the calls,
 * while other classes come as local references that the generic calls drop themselves.
 */
#include "bridge/jni/JniPlatformSide.h"

#include <cstdarg>

#include "bridge/jni/JniStrings.h"
#include "platform/base/Log.h"

namespace zl {

namespace {
// Returned by reference so that attach and detach can assign the pointer.
JniPlatformSide*& attachedSide() {
    static JniPlatformSide* side = nullptr;
    return side;
}
}  // namespace

JniPlatformSide::JniPlatformSide(JavaVM* vm) : vm_(vm) {}

void JniPlatformSide::attach(JavaVM* vm) {
    // A repeated attach first removes the earlier side, so that its object and class references do
    // not pile up.
    detach();
    auto* side = new JniPlatformSide(vm);
    // Without an environment the side is still installed; classNamed then looks a class up at its
    // first use.
    if (JNIEnv* env = side->env()) {
        // Looked up now: this thread sees the class loader that loaded the library.
        side->classNamed(env, kHelperClass);
        side->classNamed(env, kAnalyticsClass);
    }
    attachedSide() = side;
    PlatformBridge::install(side);
}

void JniPlatformSide::detach() {
    JniPlatformSide* side = attachedSide();
    if (!side) return;
    // Uninstalled before the deletion below, so that the bridge is not left with a pointer to a
    // freed object.
    PlatformBridge::install(nullptr);
    attachedSide() = nullptr;
    if (JNIEnv* env = side->env()) {
        if (side->helper_) env->DeleteGlobalRef(side->helper_);
        if (side->analytics_) env->DeleteGlobalRef(side->analytics_);
    }
    delete side;
}

JniPlatformSide* JniPlatformSide::attached() { return attachedSide(); }

JNIEnv* JniPlatformSide::env() {
    JNIEnv* env = nullptr;
    // A thread Java already knows is answered here. A native thread is attached by the next line,
    // after which its later calls end here too.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    log("Platform (JNI): this thread cannot reach the Java virtual machine; the call is skipped");
    return nullptr;
}

jclass JniPlatformSide::classNamed(JNIEnv* env, const std::string& name) {
    // Just the two fixed classes have a slot to be cached in. A failed lookup leaves the slot
    // null, so the next call tries again.
    jclass* slot = name == kHelperClass ? &helper_ : name == kAnalyticsClass ? &analytics_ : nullptr;
    if (slot && *slot) return *slot;
    jclass local = env->FindClass(name.c_str());
    if (!local) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    if (!slot) return local;  // another class: the caller drops the local reference
    *slot = static_cast<jclass>(env->NewGlobalRef(local));
    // The global reference keeps the class usable on other threads and after this call, so the
    // local one can go.
    env->DeleteLocalRef(local);
    return *slot;
}

jmethodID JniPlatformSide::method(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    // A missing class is passed on as a missing method, so callers need to test just the id.
    if (!cls) return nullptr;
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (!id) env->ExceptionClear();
    return id;
}

bool JniPlatformSide::failed(JNIEnv* env, const char* name) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    log("Platform (JNI): %s threw a Java exception; it was ignored", name);
    return true;
}

// The variadic arguments go to Java unconverted, so each must already have the JNI type that the
// signature names.
void JniPlatformSide::callVoid(const char* cls, const char* name, const char* signature, ...) {
    JNIEnv* e = env();
    if (!e) return;
    jmethodID id = method(e, classNamed(e, cls), name, signature);
    if (!id) return;
    va_list args;
    va_start(args, signature);
    // The second lookup returns the cached reference, as the callers here pass the helper or the
    // analytics class.
    e->CallStaticVoidMethodV(classNamed(e, cls), id, args);
    va_end(args);
    failed(e, name);
}

bool JniPlatformSide::callBoolean(const char* cls, const char* name, const char* signature) {
    JNIEnv* e = env();
    if (!e) return false;
    jmethodID id = method(e, classNamed(e, cls), name, signature);
    if (!id) return false;
    const jboolean answer = e->CallStaticBooleanMethod(classNamed(e, cls), id);
    // The exception test comes first so that it runs whatever the answer was; after a throw the
    // answer has no meaning and counts as false.
    return !failed(e, name) && answer == JNI_TRUE;
}

void JniPlatformSide::callWithStrings(const char* name, const std::string& first, const std::string& second, bool two) {
    JNIEnv* e = env();
    if (!e) return;
    jstring a = jni::toJava(e, first);
    jstring b = two ? jni::toJava(e, second) : nullptr;
    if (two) callVoid(kHelperClass, name, "(Ljava/lang/String;Ljava/lang/String;)V", a, b);
    else callVoid(kHelperClass, name, "(Ljava/lang/String;)V", a);
    // Dropped by hand: on an attached native thread no return to Java frees local references, so
    // they would add up call after call. This is reached even when the method was not found.
    if (a) e->DeleteLocalRef(a);
    if (b) e->DeleteLocalRef(b);
}

// --- The helper's methods ----------------------------------------------------------------------

void JniPlatformSide::purchaseSku(const std::string& productId) { callWithStrings("purchaseSku", productId, {}, false); }

std::optional<std::string> JniPlatformSide::getPriceBySku(const std::string& productId) {
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    jmethodID id = method(e, classNamed(e, kHelperClass), "getPriceBySku", "(Ljava/lang/String;)Ljava/lang/String;");
    if (!id) return std::nullopt;
    jstring argument = jni::toJava(e, productId);
    auto price = static_cast<jstring>(e->CallStaticObjectMethod(classNamed(e, kHelperClass), id, argument));
    std::optional<std::string> out;
    // After an exception the result stays empty; a null or empty Java price ends the same way
    // through toUtf8.
    if (!failed(e, "getPriceBySku")) out = jni::toUtf8(e, price);
    if (price) e->DeleteLocalRef(price);
    if (argument) e->DeleteLocalRef(argument);
    return out;
}

void JniPlatformSide::showPopup(const std::string& title, const std::string& message) {
    callWithStrings("showPopup", title, message, true);
}

void JniPlatformSide::showOkCancelPopup(const std::string& title, const std::string& message) {
    callWithStrings("showOkCancelPopup", title, message, true);
}

void JniPlatformSide::checkFyberCanPlayAd() { callVoid(kHelperClass, "checkFyberCanPlayAd", "()V"); }
bool JniPlatformSide::isReadyFyberAd() { return callBoolean(kHelperClass, "isReadyFyberAd", "()Z"); }
void JniPlatformSide::playFyberAd(int kind) { callVoid(kHelperClass, "playFyberAd", "(I)V", static_cast<jint>(kind)); }
void JniPlatformSide::playCharboost() { callVoid(kHelperClass, "playCharboost", "()V"); }
void JniPlatformSide::showRateDialog() { callVoid(kHelperClass, "showRateDialog", "()V"); }
void JniPlatformSide::loginInGoogle() { callVoid(kHelperClass, "loginInGoogle", "()V"); }
void JniPlatformSide::initGoogleInBilling() { callVoid(kHelperClass, "initGoogleInBilling", "()V"); }
void JniPlatformSide::showGoogleAchievements() { callVoid(kHelperClass, "showGoogleAchievements", "()V"); }

void JniPlatformSide::unlockGoogleAchievement(int index) {
    callVoid(kHelperClass, "unlockGoogleAchievement", "(I)V", static_cast<jint>(index));
}

void JniPlatformSide::showGoogleLeaderboard() { callVoid(kHelperClass, "showGoogleLeaderboard", "()V"); }
void JniPlatformSide::submitScoreAndShowLeaderboard() { callVoid(kHelperClass, "submitScoreAndShowLeaderboard", "()V"); }

bool JniPlatformSide::isGooglePlayServicesAvailable() {
    return callBoolean(kHelperClass, "isGooglePlayServicesAvailable", "()Z");
}

bool JniPlatformSide::purchaseAvailable() { return callBoolean(kHelperClass, "purchaseAvailable", "()Z"); }

void JniPlatformSide::trackRevenueEventAll(int code) {
    callVoid(kAnalyticsClass, "trackRevenueEventAll", "(I)V", static_cast<jint>(code));
}

void JniPlatformSide::trackCustomEvent(int number) {
    callVoid(kAnalyticsClass, "trackCustomEvent", "(I)V", static_cast<jint>(number));
}

void JniPlatformSide::shareByFacebook() { callVoid(kHelperClass, "shareByFacebook", "()V"); }
bool JniPlatformSide::isNetworkAvailable() { return callBoolean(kHelperClass, "isNetworkAvailable", "()Z"); }

// --- Generic calls -----------------------------------------------------------------------------

bool JniPlatformSide::invokeStaticVoid(const std::string& className, const std::string& name, const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = classNamed(e, className);
    jmethodID id = method(e, cls, name.c_str(), signature.c_str());
    if (id) {
        // No arguments are passed, so the signature must take none, as in "()V".
        e->CallStaticVoidMethod(cls, id);
        failed(e, name.c_str());
    }
    // DeleteLocalRef may be given local references only; the helper and analytics classes are
    // cached global ones.
    if (cls && cls != helper_ && cls != analytics_) e->DeleteLocalRef(cls);
    // True means the method was found and called, even if it threw.
    return id != nullptr;
}

bool JniPlatformSide::invokeStaticBoolean(const std::string& className, const std::string& name,
                                          const std::string& signature, bool& result) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = classNamed(e, className);
    jmethodID id = method(e, cls, name.c_str(), signature.c_str());
    if (id) {
        const jboolean answer = e->CallStaticBooleanMethod(cls, id);
        // After an exception the caller's value stays as it was although the return is true: a
        // result set to true beforehand remains true.
        if (!failed(e, name.c_str())) result = answer == JNI_TRUE;
    }
    if (cls && cls != helper_ && cls != analytics_) e->DeleteLocalRef(cls);
    return id != nullptr;
}

}  // namespace zl

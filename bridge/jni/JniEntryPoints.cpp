// The native methods of the SDK helper class, under their JNI names, and the library's load
// hooks. The void callbacks are queued for the main thread and run between frames whatever
// thread the Java side calls them on; the queries answer at once.
#include <jni.h>  // the JNI types and JNIEXPORT

#include <optional>
#include <string>

#include "bridge/NativeCallbacks.h"
#include "bridge/jni/JniPlatformSide.h"
#include "bridge/jni/JniStrings.h"
#include "platform/base/MainThreadQueue.h"

using zl::NativeCallbacks;

namespace {
// Posts the task and returns to Java without waiting for it. The task must own what it uses: a
// JNIEnv belongs to the calling thread, and local references end when the native method returns.
template <class Task>
void onMainThread(Task task) {
    zl::MainThreadQueue::shared().post(std::move(task));
}
}  // namespace

extern "C" {

// The virtual machine calls this while it loads the library. The side is attached before the
// version is returned; a version the machine does not support would make the load fail, and 1.6 is
// also what the side asks GetEnv for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    zl::JniPlatformSide::attach(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { zl::JniPlatformSide::detach(); }

// The exported name encodes the Java package, class and method, so renaming one side alone breaks
// the link.
JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_purchaseSuccess(JNIEnv* env, jclass, jstring productId) {
    // The string is converted in the capture, on the calling thread, while env and productId are
    // still valid; inside the body both would be used too late. A null or empty id is captured as
    // an empty optional.
    onMainThread([id = zl::jni::toUtf8(env, productId)] { NativeCallbacks::purchaseSuccess(id); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_purchaseFailed(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::purchaseFailed(); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_setNotRateAnymore(JNIEnv*, jclass, jint answer) {
    // A jint is a plain number, so copying it into the task is enough.
    onMainThread([answer] { NativeCallbacks::setNotRateAnymore(answer); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_addEarnedFreecoinsInMainMenu(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::addEarnedFreecoinsInMainMenu(); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_addEarnedFreecoinsInBank(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::addEarnedFreecoinsInBank(); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_rewardForAd(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::rewardForAd(); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_getFreeCoinsByPlayingAd(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::getFreeCoinsByPlayingAd(); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_saveMeByAdTimeShutDown(JNIEnv*, jclass, jint kind) {
    onMainThread([kind] { NativeCallbacks::saveMeByAdTimeShutDown(kind); });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_nativeShowPopupDialog(JNIEnv*, jclass, jint button) {
    onMainThread([button] { NativeCallbacks::nativeShowPopupDialog(button); });
}

// Runs directly on the Java caller's thread, because the answer is the return value and a queued
// task could not give one back.
JNIEXPORT jboolean JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_isMainMenuSceneOrNot(JNIEnv*, jclass) {
    return NativeCallbacks::isMainMenuSceneOrNot() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_status(JNIEnv*, jclass) {
    return NativeCallbacks::status() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_isResultScoreLayer(JNIEnv*, jclass) {
    return NativeCallbacks::isResultScoreLayer() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_isBankLayerOrNot(JNIEnv*, jclass) {
    return NativeCallbacks::isBankLayerOrNot() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_getCurrentScore(JNIEnv*, jclass) {
    return static_cast<jlong>(NativeCallbacks::getCurrentScore());
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_killThread(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::killThread(); });
}

// Unlike the callback below, this is not queued: its number goes straight back to Java.
JNIEXPORT jint JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_nativeLoadFromCloud(JNIEnv*, jclass) {
    return NativeCallbacks::nativeLoadFromCloud();
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_nativeLoadFromCloudCallback(JNIEnv* env, jclass, jstring first,
                                                                                            jstring second) {
    // Both texts are copied out before the task is queued, each on its own: a null second leaves b
    // empty while a keeps its text.
    onMainThread([a = zl::jni::toUtf8(env, first), b = zl::jni::toUtf8(env, second)] {
        NativeCallbacks::nativeLoadFromCloudCallback(a, b);
    });
}

JNIEXPORT void JNICALL Java_com_wexo1_sdk_helper_Wexo1SdkHelper_googleConnectFinish(JNIEnv*, jclass) {
    onMainThread([] { NativeCallbacks::googleConnectFinish(); });
}

}  // extern "C"

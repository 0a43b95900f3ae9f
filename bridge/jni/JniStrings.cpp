/*
 * Converts texts by letting Java's own String encode or decode a byte array, which is copied to or
 * from a std::string. Both directions drop their temporary local references before returning, and
 * a failed conversion gives an empty optional or null.
 */
#include "bridge/jni/JniStrings.h"

namespace zl::jni {

namespace {
/// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = env->NewStringUTF("utf-8");
    auto bytes = getBytes && charset ? static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset)) : nullptr;
    std::optional<std::string> out;
    // The exception test comes first so that a pending one is cleared even when there are no
    // bytes.
    if (!cleared(env) && bytes) {
        const jsize length = env->GetArrayLength(bytes);
        // A zero length leaves the result empty, so callers cannot tell an empty string from null.
        if (length > 0) {
            std::string utf8(static_cast<size_t>(length), '\0');
            env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(utf8.data()));
            out = std::move(utf8);
        }
    }
    if (bytes) env->DeleteLocalRef(bytes);
    if (charset) env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

jstring toJava(JNIEnv* env, const std::string& text) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        cleared(env);
        return nullptr;
    }
    jmethodID make = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    // The size counts bytes, not characters: U+00E9 takes 2 and U+1F600 takes 4. An empty text
    // makes a zero-length array and so an empty Java string, not null.
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    jstring charset = env->NewStringUTF("UTF-8");
    jstring out = nullptr;
    if (make && bytes && charset) {
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
        out = static_cast<jstring>(env->NewObject(stringClass, make, bytes, charset));
        if (cleared(env)) out = nullptr;
    }
    if (bytes) env->DeleteLocalRef(bytes);
    if (charset) env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

}  // namespace zl::jni

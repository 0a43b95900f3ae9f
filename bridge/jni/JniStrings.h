// JniStrings: texts across the JNI boundary as real UTF-8. A Java string coming in is turned
// into bytes through its getBytes("utf-8") (JNI's own "modified UTF-8" differs for characters
// outside the basic plane); a text going out is built with new String(bytes, "UTF-8").
#pragma once

#include <jni.h>  // JNIEnv, jstring

#include <optional>
#include <string>

namespace zl::jni {

/// The UTF-8 bytes of `text`; nothing for a null or empty Java string.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);
/// A new local Java string holding the UTF-8 `text` (null when it cannot be made).
jstring toJava(JNIEnv* env, const std::string& text);

}  // namespace zl::jni

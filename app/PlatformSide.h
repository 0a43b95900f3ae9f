// PlatformSide: the calls the game makes into the platform it runs beside (sharing, the
// network check, message boxes). The platform bridge installs an implementation at start-up;
// until one is installed the callers fall back to harmless answers (see Utils).
#pragma once

#include <string>

namespace zl {

/// The platform side, as the application frame calls it.
class PlatformSide {
public:
    virtual ~PlatformSide() = default;

    /// Calls the static void method `method` with JNI-style `signature` ("()V") on the class
    /// `className` ("a/b/Helper"). Returns false when no such method exists.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) = 0;
    /// Calls a static boolean method and stores its answer in `result`. Returns false, leaving
    /// `result` alone, when no such method exists.
    virtual bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                         const std::string& signature, bool& result) = 0;
    /// Shows the platform's message box.
    virtual void showMessageBox(const std::string& title, const std::string& message) = 0;

    /// Installs the implementation the game calls (not owned; null uninstalls).
    static void install(PlatformSide* side);
    /// The installed implementation, or null.
    static PlatformSide* installed();
};

}  // namespace zl

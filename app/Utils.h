// Utils: the platform calls the screens make directly (share, network check, message box).
#pragma once

#include <string>

namespace zl {

/// Static platform helpers over the installed PlatformSide.
class Utils {
public:
    /// The helper class on the platform side that answers these calls.
    static constexpr char kHelperClass[] = "com/wexo1/sdk/helper/Wexo1SdkHelper";

    /// Asks the platform to share to the social network; nothing happens when it cannot.
    static void shareByFacebook();
    /// The platform's answer; true when the platform cannot be asked.
    static bool isNetworkAvailable();
    /// Shows a message box; without a platform side, writes one log line instead.
    static void showAlert(const std::string& title, const std::string& message);
};

}  // namespace zl

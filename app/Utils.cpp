/*
 * Forwards each request to the platform side, looked up anew on every call, with a fallback when
 * none is installed.
 */
#include "app/Utils.h"

#include "app/PlatformSide.h"
#include "platform/base/Log.h"

namespace zl {

void Utils::shareByFacebook() {
    if (PlatformSide* side = PlatformSide::installed())
        side->callStaticVoidMethod(kHelperClass, "shareByFacebook", "()V");
}

bool Utils::isNetworkAvailable() {
    // Stays true without a platform side. The reset after a failed call discards anything left in
    // the variable, so false always comes from an answered call.
    bool available = true;
    if (PlatformSide* side = PlatformSide::installed())
        if (!side->callStaticBooleanMethod(kHelperClass, "isNetworkAvailable", "()Z", available)) available = true;
    return available;
}

void Utils::showAlert(const std::string& title, const std::string& message) {
    if (PlatformSide* side = PlatformSide::installed()) {
        side->showMessageBox(title, message);
        return;
    }
    log("Alert (no platform side to show it): %s: %s", title.c_str(), message.c_str());
}

}  // namespace zl
